// One collider a character controller touched during a move, for onControllerColliderHit.
#pragma once

#include "platform/core/mathf.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if any
  GameObject* gameObject = nullptr;
  Vec3 point{0.0f};          // world contact point
  Vec3 normal{0.0f};         // unit, out of the surface touched
  Vec3 moveDirection{0.0f};  // unit direction of the whole move
  float moveLength = 0.0f;   // metres asked for by the move

  Transform* transform() const;
};

}  // namespace engine
