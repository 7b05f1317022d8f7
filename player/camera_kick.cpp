/*
 * Runs the camera once a frame in lateUpdate: position first, then rotation, then the landing dip,
 * using the components that awake looked up on the player. A missing walker or sights component
 * gives neutral values, and a missing player leaves the position alone. The results go to the
 * camera's transform, to its parent's position and, for the dip, to Ironsights::jumpAmt.
 */
#include "player/camera_kick.h"

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/ironsights.h"
#include "player/player_lookup.h"
#include "player/world_recenter.h"

void CameraKick::describe(engine::Methods<CameraKick>& m) {
  m.field("CameraYawAmt", &CameraKick::CameraYawAmt);
  m.field("CameraPitchAmt", &CameraKick::CameraPitchAmt);
  m.field("CameraRollAmt", &CameraKick::CameraRollAmt);
}

void CameraKick::awake() {
  engine::GameObject* player = player_lookup::require(playerObj, "CameraKick");
  if (!player) return;
  FPSWalkerComponent = player->getComponent<FPSRigidBodyWalker>();
  IronsightsComponent = player->getComponent<Ironsights>();
  FPSPlayerComponent = player->getComponent<FPSPlayer>();
  WorldRecenterComponent = player->getComponent<WorldRecenter>();
  // Start on the body rather than gliding in from the origin.
  tempLerpPos = targetPos = player->transform().position();
}

engine::GameObject* CameraKick::lookObject() const {
  engine::Transform* parent = transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

void CameraKick::lateUpdate() {
  const float dt = engine::Time::deltaTime();
  // followBody divides by the time scale, so a paused game must not get that far.
  if (engine::Time::timeScale() <= 0 || dt <= 0) return;
  auto* clips = getComponent<engine::Animation>();
  // A clip that has stopped would leave its last rates behind, and the camera would go on turning.
  if (!clips || !clips->isPlaying()) CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;
  followBody(dt);
  turnCamera(dt);
  landingDip(dt);
}

void CameraKick::followBody(float dt) {
  engine::GameObject* player = playerObj.get();
  if (!player) return;
  const engine::Transform& body = player->transform();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const WorldRecenter* recenter = WorldRecenterComponent.get();
  const float now = engine::Time::time();
  const float scale = engine::Time::timeScale();
  // At a time scale of 0.5 this lasts 0.3 / 0.5 = 0.6 s. The position is copied meanwhile, so the
  // camera doesn't glide across the shift.
  if (recenter && now < recenter->worldRecenterTime + kRecenterSnap / scale) {
    tempLerpPos = targetPos = body.position();
  } else {
    const bool rootless = !recenter || recenter->removePrefabRoot;
    const engine::GameObject* mainObj = walker ? walker->mainObj.get() : nullptr;
    const engine::Transform* parent = body.parent();
    // Any parent other than the expected one counts as a platform and gets the shorter smooth
    // time, which follows more tightly.
    const bool whereExpected =
        rootless ? parent == nullptr : (parent && mainObj && parent == &mainObj->transform());
    const float wanted = whereExpected ? camSmoothSpeed : kPlatformSmooth;
    lerpSpeedAmt = engine::mathf::moveTowards(lerpSpeedAmt, wanted, dt);
    targetPos = body.position() + body.right() * (walker ? walker->leanPos : 0.0f);
    tempLerpPos = engine::smoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, dt);
  }
  const engine::Vec3 at =
      tempLerpPos + body.right() * dampOriginX + engine::Vec3(0, dampOriginY, 0);
  // The parent moves first; moved second, it would carry the camera away from the point.
  if (engine::GameObject* look = lookObject()) look->transform().setPosition(at);
  transform().setPosition(at);
}

void CameraKick::turnCamera(float dt) {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const Ironsights* sights = IronsightsComponent.get();
  returnSpeed = engine::Time::timeSinceLevelLoad() < 1 ? 32.0f : 4.0f;
  if (sights) {
    strafeRollAmt =
        walker && walker->sprintActive ? sights->sprintStrafeRoll : sights->walkStrafeRoll;
  }
  engine::Transform& cam = transform();
  cam.setLocalRotation(engine::slerp(cam.localRotation(), engine::kIdentity, dt * returnSpeed));
  const engine::Vec3 e = cam.localEulerAngles();
  const float leanAmt = walker ? walker->leanAmt : 0.0f;
  const float inputX = walker ? walker->inputX : 0.0f;
  const float clip = dt * 75.0f;
  // At 75 frames per second clip is 1 and a rate of 0.2 adds 0.2 degrees a frame; at 25 it is 3
  // and adds 0.6, the same turn per second.
  cam.setLocalEulerAngles(
      {e.x - bobAngles.x + CameraPitchAmt * clip, e.y + bobAngles.y + CameraYawAmt * clip,
       e.z - bobAngles.z + CameraRollAmt * clip - 3 * leanAmt * dt * returnSpeed -
           inputX * strafeRollAmt * dt * returnSpeed});
}

void CameraKick::landingDip(float dt) {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const float now = engine::Time::time();
  landElapsedTime = now - landStartTime;
  if (walker && walker->fallingDistance < 1.25f && !walker->jumping) {
    if (!landState) {
      landStartTime = now;
      landState = true;
    }
  } else if (landElapsedTime >= landTime) {
    // Rearmed only while jumping or falling, and after the last dip has run its length, so a quick
    // hop can't restart it halfway.
    landState = false;
  }
  if (landElapsedTime < landTime) {
    // Down for the first half, up for the second: with 20 and 0.35 s the value bottoms out near
    // -3.5 and gunDown near -0.036, or half that when zoomed.
    landValue += (landElapsedTime < landTime * 0.5f ? -1.0f : 1.0f) * landAmt * dt;
  } else {
    landValue = 0;
  }
  const FPSPlayer* player = FPSPlayerComponent.get();
  gunDown = landValue / (player && player->zoomed ? 192.0f : 96.0f);
  if (Ironsights* sights = IronsightsComponent.get()) sights->jumpAmt = gunDown;
}
