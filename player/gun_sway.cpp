/*
 * Each frame, gains() picks sway and bob strengths for running, aiming or neither, and update()
 * then compares the look object's angles with two lagging copies. The gap to targetRotation2
 * becomes side and raise for Ironsights, while the gap to targetRotationRoll becomes roll. Both
 * gaps must be measured before the copies are smoothed towards the new angles. The final rotation
 * adds HorizontalBob's dampOrg, scaled by the gains, and the walker's lean.
 */
#include "player/gun_sway.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/horizontal_bob.h"
#include "player/ironsights.h"
#include "player/weapon_behavior.h"

using engine::mathf::clamp;
using engine::mathf::deltaAngle;

void GunSway::start() {
  if (engine::GameObject* player = playerObj.get()) {
    FPSWalkerComponent = player->getComponent<FPSRigidBodyWalker>();
    IronsightsComponent = player->getComponent<Ironsights>();
    HorizontalBobComponent = player->getComponent<HorizontalBob>();
    FPSPlayerComponent = player->getComponent<FPSPlayer>();
  }
  // The amounts must be clamped before they scale the starting gains below, and gains() later uses
  // them as limits.
  walkBobYawAmount = engine::mathf::clamp01(walkBobYawAmount);
  walkBobRollAmount = engine::mathf::clamp01(walkBobRollAmount);
  sprintBobYawAmount = engine::mathf::clamp01(sprintBobYawAmount);
  sprintBobRollAmount = engine::mathf::clamp01(sprintBobRollAmount);
  gunBobRoll *= walkBobRollAmount;
  gunBobYaw *= walkBobYawAmount;
  if (engine::GameObject* look = cameraObj.get()) {
    const engine::Vec3 e = look->transform().localEulerAngles();
    // Starting the lagging angles at the current look keeps the first update from treating the
    // whole starting angle as a turn.
    targetRotation2 = {e.x, e.y, 0};
    targetRotationRoll = e.y;
  }
}

void GunSway::gains(float dt) {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const FPSPlayer* player = FPSPlayerComponent.get();
  const Ironsights* sights = IronsightsComponent.get();
  const WeaponBehavior* w = WeaponBehaviorComponent.get();
  const float u = w ? w->swayAmountUnzoomed : 1.0f;
  const float z = w ? w->swayAmountZoomed : 1.0f;
  if (walker && walker->canRun) {
    swingAmt = swayAmount * 0.02f * u;
    swingSpeed = swayAmount * 0.000025f * u;
    rollSpeed = 0;
    // With full amounts, yaw gain climbs to 12 while running and otherwise falls to -16, so the
    // switch covers 28 units at 60 per second, about 0.47 s. The limit is tested before the step,
    // so a gain can pass it by up to one step.
    if (gunBobYaw < 12 * sprintBobYawAmount) gunBobYaw += 60 * dt;
    if (gunBobRoll < 15 * sprintBobRollAmount) gunBobRoll += 60 * dt;
    return;
  }
  if (gunBobYaw > -16 * walkBobYawAmount) gunBobYaw -= 60 * dt;
  if (gunBobRoll > 15 * walkBobRollAmount) gunBobRoll -= 60 * dt;
  // A missing weapon counts as not aiming; missing sights count as not reloading.
  const bool aiming = player && player->zoomed && !(sights && sights->reloading) && w && w->isGun();
  if (aiming) {
    swingAmt = swayAmount * 0.025f * z;
    swingSpeed = swayAmount * 0.0001f * z;
    rollSpeed = rollSwayAmount * 0.075f * z;
  } else {
    swingAmt = swayAmount * 0.035f * u;
    swingSpeed = swayAmount * 0.00015f * u;
    rollSpeed = rollSwayAmount * 0.025f * u;
  }
}

void GunSway::update() {
  const float dt = engine::Time::deltaTime();
  // Nothing moves while time is stopped, and the divisions by dt below need it above zero.
  if (engine::Time::timeScale() <= 0 || dt <= 0) return;
  if (const FPSPlayer* player = FPSPlayerComponent.get()) {
    WeaponBehaviorComponent = player->WeaponBehaviorComponent;
  }
  gains(dt);
  engine::GameObject* look = cameraObj.get();
  if (!look) return;
  const engine::Vec3 lookAngles = look->transform().localEulerAngles();
  engine::Camera* cam = engine::Camera::main();
  zAxis1 = cam ? cam->transform().localEulerAngles().z : 0.0f;
  zAxis2 = lookAngles.z;
  targetRotation = {lookAngles.x, lookAngles.y,
                    engine::mathf::moveTowardsAngle(zAxis1, zAxis2, 0.0625f * dt)};

  // Dividing by dt turns the gap into a rate. At swingSpeed 0.00015 and dt 0.02, a 2 degree gap
  // gives 0.015 in size, inside a swingAmt of 0.035; 10 degrees gives 0.075 and is clamped.
  localSide = -deltaAngle(targetRotation2.y, targetRotation.y) * swingSpeed / dt;
  localRaise = deltaAngle(targetRotation2.x, targetRotation.x) * swingSpeed / dt;
  if (Ironsights* sights = IronsightsComponent.get()) {
    sights->side = clamp(localSide, -swingAmt, swingAmt);
    sights->raise = clamp(localRaise, -swingAmt, swingAmt);
  }
  // Running sets rollSpeed to 0, so any roll left from walking eases back to level here.
  localRoll = engine::mathf::lerpAngle(
      localRoll, deltaAngle(targetRotationRoll, targetRotation.y) * rollSpeed * -3, 5 * dt);

  using engine::mathf::smoothDampAngle;
  targetRotation2.x =
      smoothDampAngle(targetRotation2.x, targetRotation.x, dampVelocity1, dampSpeed, dt);
  targetRotation2.y =
      smoothDampAngle(targetRotation2.y, targetRotation.y, dampVelocity2, dampSpeed, dt);
  targetRotationRoll =
      smoothDampAngle(targetRotationRoll, targetRotation.y, dampVelocity6, 0.075f, dt);

  const HorizontalBob* hbob = HorizontalBobComponent.get();
  const float bob = hbob ? hbob->dampOrg : 0.0f;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const float lean = walker ? walker->leanPos : 0.0f;
  transform().setLocalEulerAngles({targetRotation.x, targetRotation.y + bob * gunBobYaw,
                                   targetRotation.z + localRoll - bob * gunBobRoll - lean * 10});
}
