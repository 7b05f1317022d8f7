// What a ray or shape cast hit: point, normal, distance and the collider, body and object hit.
#pragma once

#include "platform/core/mathf.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Pointers stay valid for the frame: objects are destroyed at its end.
struct RaycastHit {
  Vec3 point{0.0f};       // world, on the surface hit
  Vec3 normal{0.0f};      // world, unit, pointing out of the surface hit
  float distance = 0.0f;  // metres along the cast from its origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
  GameObject* gameObject = nullptr;  // the collider's object

  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
