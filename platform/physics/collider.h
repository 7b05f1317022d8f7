// Base of every shape physics sees on an object: trigger flag, centre offset and surface friction.
// A collider joins the physics world while it is active and enabled; its world pose follows the
// object's transform at every fixed step, and its layer is the object's layer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/physics/bounds.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

namespace physics_detail {
struct Record;
class WorldImpl;
}  // namespace physics_detail

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Terrain };

// Triangles in object-local metres; a face's front is the side (b - a) x (c - a) points to.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

// A grid of heights in metres above the object's origin; the grid spans +X and +Z from it.
struct HeightGrid {
  int columns = 0;             // samples along X, at least 2
  int rows = 0;                // samples along Z, at least 2
  std::vector<float> heights;  // rows * columns, row-major: heights[z * columns + x]
  Vec2 size{1.0f};             // metres covered along X and Z
};

// A collider's shape in world units (object scale already applied).
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;     // sphere, capsule
  float height = 2.0f;     // capsule, end to end (at least 2 * radius counts)
  int axis = 1;            // capsule: 0 X, 1 Y, 2 Z (object-local)
  Vec3 scale{1.0f};        // mesh and terrain: object scale
  const TriangleMesh* mesh = nullptr;
  const HeightGrid* grid = nullptr;
};

class Collider : public Component {
 public:
  ~Collider() override;

  void onEnable() final;
  void onDisable() final;

  // Triggers report overlaps (onTriggerEnter/Stay/Exit) and never push anything.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  // Offset of the shape from the object's origin, object-local (scaled with the object).
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  // Coulomb friction (0 = ice) and restitution (0..1) used against other solids.
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  // The rigid body this collider moves with: its own object's or the nearest parent's.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape as physics sees it now.
  Bounds bounds() const;
  // True while this collider is part of a physics world.
  bool isRegistered() const { return record_ != nullptr; }

  // The shape at the given object scale.
  virtual ColliderShape shape(const Vec3& scale) const = 0;

 protected:
  // Subclasses call this when a dimension changes, so the world rebuilds the shape.
  void shapeChanged();
  PhysicsWorld* world() const;

 private:
  friend class physics_detail::WorldImpl;

  physics_detail::Record* record_ = nullptr;
  int part_ = -1;
  bool isTrigger_ = false;
  Vec3 center_{0.0f};
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
};

}  // namespace engine
