// A contact between two solid colliders as one side sees it: points, normals, relative velocity.
#pragma once

#include <vector>

#include "platform/core/mathf.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point{0.0f};         // world
  Vec3 normal{0.0f};        // unit, from the other collider towards this one
  float separation = 0.0f;  // metres; negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Passed to onCollisionEnter/Stay/Exit; `collider` and the rest describe the other side.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 relativeVelocity{0.0f};         // m/s, other's velocity minus this one's, before the step
  Vec3 impulse{0.0f};                  // N·s the solver applied to this side in the step
  std::vector<ContactPoint> contacts;  // empty on exit

  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
