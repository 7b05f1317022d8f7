// The up-and-down head bob: carries the stance height of the camera, a sine bob while walking,
// the bob angles, and one footstep sound per bob cycle. Its amounts come from the sights.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class CameraKick;
class Footsteps;
class FPSRigidBodyWalker;
class Ironsights;

class VerticalBob : public engine::Component {
 public:
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<CameraKick> CameraKickComponent;  // on the main camera
  engine::Ref<Footsteps> FootstepsComponent;
  engine::Ref<engine::GameObject> playerObj;

  float timer = 0, timerRoll = 0;  // radians
  float bobbingSpeed = 0;          // radians per second at full input
  float dampOrg = 0;               // output: camera height, m
  float dampTo = 0;
  engine::Vec3 tempLocalEulerAngles{0};  // output angles (pitch, yaw, roll), degrees
  float bobbingAmount = 0, rollingAmount = 0, yawingAmount = 0, pitchingAmount = 0;
  float midpoint = 0;
  float idleYBob = 0;
  float translateChange = 0, translateChangeRoll = 0, translateChangePitch = 0,
        translateChangeYaw = 0;
  float waveslice = 0, wavesliceRoll = 0;
  float dampVelocity = 0;
  engine::Vec3 dampVelocity2{0};
  float totalAxes = 0, horizontal = 0, vertical = 0, inputSpeed = 0;

  void awake() override;
  void update() override;
};
