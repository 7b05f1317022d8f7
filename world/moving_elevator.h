// An elevator (on the moving-platform layer): placed at its upper turning height, it shuttles
// for ever between there and pointB's height, one step each frame; the player standing on it
// rides along.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class MovingElevator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pointB;  // lower turning height
  float speed = 1;  // m per frame at 60 frames a second (the step is speed x frame time x 60)

  void awake() override;
  void onEnable() override;

  float directionValue() const { return direction; }
  const engine::Vec3& upperPoint() const { return pointA; }

 private:
  engine::Routine shuttle();

  engine::Vec3 pointA{0};  // start: the upper turning height
  float direction = 1;     // +1 up, -1 down
};
