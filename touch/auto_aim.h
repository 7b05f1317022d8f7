// Keeps its object facing along its parent, free to tilt: yaw and roll are undone every frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace touch {

class autoAim : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;  // kept for scene data
  float speed = 5;
  float timeCounter = 2;
  bool movTarget = false;

  void update() override;
};

}  // namespace touch
