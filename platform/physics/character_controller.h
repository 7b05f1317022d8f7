// An upright capsule mover: move() slides along walls, climbs steps up to `stepOffset`, refuses
// slopes steeper than `slopeLimit` and reports what it touched. It is a collider too (rays hit
// it), and each collider a move touches is reported to the object's onControllerColliderHit.
#pragma once

#include <cstdint>

#include "platform/physics/collider.h"

namespace engine {

// Where the last move touched something.
enum CollisionFlags : std::uint32_t {
  kCollisionNone = 0,
  kCollisionSides = 1u << 0,
  kCollisionAbove = 1u << 1,
  kCollisionBelow = 1u << 2,
};

class CharacterController final : public Collider {
 public:
  float height() const { return height_; }  // metres, end to end (default 2)
  void setHeight(float height);
  float radius() const { return radius_; }  // metres (default 0.5)
  void setRadius(float radius);
  float slopeLimit() const { return slopeLimit_; }  // degrees from level ground (default 45)
  void setSlopeLimit(float degrees);
  float stepOffset() const { return stepOffset_; }  // metres of step it climbs (default 0.3)
  void setStepOffset(float metres);
  // Gap kept between the capsule and what it touches, metres (default 0.08).
  float skinWidth() const { return skinWidth_; }
  void setSkinWidth(float metres);
  // Moves shorter than this are skipped, metres (default 0.001).
  float minMoveDistance() const { return minMoveDistance_; }
  void setMinMoveDistance(float metres);

  // Moves by `motion` (world metres) against the colliders its layer collides with.
  std::uint32_t move(const Vec3& motion);
  // Moves at `speed` (m/s, vertical part ignored) for one step, falling under gravity.
  // True when grounded afterwards.
  bool simpleMove(const Vec3& speed);

  bool isGrounded() const { return (flags_ & kCollisionBelow) != 0; }
  std::uint32_t collisionFlags() const { return flags_; }
  Vec3 velocity() const { return velocity_; }  // m/s over the last move

  ColliderShape shape(const Vec3& scale) const override;

 private:
  float height_ = 2.0f;
  float radius_ = 0.5f;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;
  std::uint32_t flags_ = kCollisionNone;
  Vec3 velocity_{0.0f};
  float fallSpeed_ = 0.0f;  // simpleMove's vertical speed, m/s
};

}  // namespace engine
