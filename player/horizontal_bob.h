// The side-to-side head bob: a sine wave while walking, smoothed into the camera kick's
// horizontal offset (and read by the weapon sway). Its amount and speed come from the sights.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class CameraKick;
class FPSRigidBodyWalker;

class HorizontalBob : public engine::Component {
 public:
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<CameraKick> CameraKickComponent;  // on the main camera
  engine::Ref<engine::GameObject> playerObj;

  float timer = 0;          // radians
  float bobbingSpeed = 0;   // radians per second at full input
  float bobbingAmount = 0;  // written by the sights
  float translateChange = 0;
  float waveslice = 0;
  float dampVelocity = 0;
  float totalAxes = 0;
  float dampOrg = 0;  // output: sideways camera offset, m
  float dampTo = 0;
  float horizontal = 0, vertical = 0, inputSpeed = 0;

  void awake() override;
  void update() override;
};
