// A trigger volume that keeps soldiers hidden until the player walks into it, then lets them
// out and goes (it fires once).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class MonsterTrigger : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> npcsToTrigger;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool fired_ = false;  // the trigger goes at the end of the frame: one release meanwhile
};
