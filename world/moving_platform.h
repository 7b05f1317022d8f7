// A platform (on the moving-platform layer) that shuttles for ever on a diagonal in x and z
// between the world z of pointA and of pointB, one step each frame; the player rides along.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class MovingPlatform : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pointA, pointB;  // turning points: pointA has the lower z
  float speed = 1;  // m per frame at 60 frames a second, on each of x and z

  void awake() override;
  void onEnable() override;

  float directionValue() const { return direction; }

 private:
  engine::Routine shuttle();

  float direction = 1;
};
