// On a dead soldier's ragdoll: removes it bodyStayTime seconds after it appeared, leaving the
// weapon pickup it carries (if any) in the world.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class RemoveBody : public engine::Component {
 public:
  float startTime = 0;  // s of game time when it first woke
  float bodyStayTime = 15;
  engine::Ref<engine::GameObject> GunPickup;

  void awake() override;
  void fixedUpdate() override;

 private:
  bool removing_ = false;
};
