// Base of the joints that hold this object's rigid body to another body (or to the world):
// where they meet (`anchor`, on this object), the axis the joint turns about, and what it holds.
// A joint acts while it is active and enabled and both bodies are in the world; switching off or
// destroying either body takes the constraint away, and it comes back with the body. Its frames
// are taken from the bodies' poses when it first connects: limits count from that pose.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct JointRecord;
class WorldImpl;
}  // namespace physics_detail

enum class JointKind { Fixed, Hinge, Character };

// What a joint asks of the solver (radians); each kind fills in its part.
struct JointDesc {
  JointKind kind = JointKind::Fixed;
  bool limited = false;
  float low = 0.0f, high = 0.0f;     // hinge angle, or the character joint's twist
  float swing1 = 0.0f;               // character: about the swing axis
  float swing2 = 0.0f;               // character: about the axis across the twist and swing axes
  Vec3 swingAxis{0.0f, 1.0f, 0.0f};  // character: object-local
};

class Joint : public Component {
 public:
  ~Joint() override;

  void onEnable() final;
  void onDisable() final;

  // The body held; null: the world (or a body given that is gone: then the joint holds nothing).
  Rigidbody* connectedBody() const;
  void setConnectedBody(Rigidbody* body);
  // Where the bodies meet, object-local metres (default the origin).
  const Vec3& anchor() const { return anchor_; }
  void setAnchor(const Vec3& localPoint);
  // The axis the joint turns (hinge) or twists (character joint) about, object-local.
  const Vec3& axis() const { return axis_; }
  void setAxis(const Vec3& localAxis);  // a zero vector is refused
  // Whether the two bodies still collide with each other (default: no).
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool enable);

  // A constraint holds the bodies now.
  bool isConnected() const;

  virtual JointDesc describe() const = 0;

 protected:
  // Subclasses call these when a limit changes, or an axis (the frame is taken afresh).
  void limitsChanged();
  void frameChanged();
  physics_detail::WorldImpl* worldImpl() const;

 private:
  friend class physics_detail::WorldImpl;

  physics_detail::JointRecord* record_ = nullptr;
  Ref<Rigidbody> connected_;
  bool toWorld_ = true;  // no body was given
  Vec3 anchor_{0.0f};
  Vec3 axis_{1.0f, 0.0f, 0.0f};
  bool enableCollision_ = false;
  // The joint's frame in the connected body's object frame (or the world's), once connected.
  bool framed_ = false;
  Vec3 connectedPosition_{0.0f};
  Quat connectedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
