// On the pivot above the weapons: turns with the look object, lags a little behind fast turns
// (handing the lag to the sights as side and raise), and rolls and yaws with the walk bob.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class FPSPlayer;
class FPSRigidBodyWalker;
class HorizontalBob;
class Ironsights;
class WeaponBehavior;

class GunSway : public engine::Component {
 public:
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // refreshed every frame
  engine::Ref<HorizontalBob> HorizontalBobComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<engine::GameObject> cameraObj, playerObj, weaponObj;

  float dampSpeed = 0.001f;  // s, lag of the pitch and yaw
  float dampVelocity1 = 0, dampVelocity2 = 0, dampVelocity6 = 0;
  engine::Vec3 targetRotation{0};   // pitch, yaw, roll followed this frame (degrees)
  engine::Vec3 targetRotation2{0};  // lagging pitch and yaw
  float targetRotationRoll = 0;     // lagging yaw for the roll
  float zAxis1 = 0, zAxis2 = 0;
  float localSide = 0, localRaise = 0, localRoll = 0;
  float swingAmt = 0.035f, swingSpeed = 9, rollSpeed = 0;
  float gunBobRoll = 10, gunBobYaw = 16;
  float swayAmount = 1, rollSwayAmount = 1;
  float walkBobYawAmount = 1, walkBobRollAmount = 1, sprintBobYawAmount = 1,
        sprintBobRollAmount = 1;  // 0..1

  void start() override;
  void update() override;

 private:
  void gains(float dt);
};
