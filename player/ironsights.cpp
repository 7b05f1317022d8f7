/*
 * Places the held weapon on screen, eases both cameras' field of view and sets the strength of the
 * view bob. Each frame first smooths the live values towards the targets chosen on the previous
 * frame and writes them out, then works out new targets: movement picks the offsets, and either
 * the aiming pose or the hip pose adds them up into nextPosX, nextPosY and nextPosZ. Each pose
 * ends by handing speeds and amounts to the two bob components, whose translateChange feeds back
 * into a later pose. Other components join the sum through public fields such as climbMove, side
 * and raise.
 */
#include "player/ironsights.h"

#include <cmath>

#include "game/sound_rule.h"
#include "platform/anim/animation_state.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/horizontal_bob.h"
#include "player/input_control.h"
#include "player/player_weapons.h"
#include "player/smooth_mouse_look.h"
#include "player/vertical_bob.h"
#include "player/weapon_behavior.h"

using engine::mathf::moveTowards;
using engine::mathf::smoothDamp;

namespace {
constexpr float kLowStance = 0.85f;  // of the standing camera height: counts as crouched
}  // namespace

// Runs from both awake() and start(). Components on the player are looked up afresh each time,
// while playerObj, CameraObj and weaponObj are filled only when empty, so objects set by the scene
// win. The order matters: the camera comes from the walker and the weapon rig from the player
// component, so those two must be found first.
void Ironsights::resolveReferences() {
  engine::GameObject* player = playerObj.get();
  if (!player) {
    player = &gameObject();
    playerObj = player;
  }
  FPSWalker = player->getComponent<FPSRigidBodyWalker>();
  VerticalBobComponent = player->getComponent<VerticalBob>();
  HorizontalBobComponent = player->getComponent<HorizontalBob>();
  FPSPlayerComponent = player->getComponent<FPSPlayer>();
  InputComponent = player->getComponent<InputControl>();
  if (!CameraObj) {
    if (const FPSRigidBodyWalker* walker = FPSWalker.get()) CameraObj = walker->CameraObj;
  }
  if (engine::GameObject* look = CameraObj.get()) {
    SmoothMouseLookComponent = look->getComponent<SmoothMouseLook>();
  }
  if (!weaponObj) {
    if (const FPSPlayer* p = FPSPlayerComponent.get()) weaponObj = p->weaponObj;
  }
  if (engine::GameObject* rig = weaponObj.get()) {
    PlayerWeaponsComponent = rig->getComponent<PlayerWeapons>();
  }
}

void Ironsights::awake() {
  resolveReferences();
}

void Ironsights::start() {
  // The camera chain and the weapon rig wake after the body: look them up again.
  resolveReferences();
}

// Remembers the camera's object after a successful lookup and asks for the main camera again only
// while that reference is empty. The result can be null, so callers must check it.
engine::Camera* Ironsights::mainCamera() {
  if (engine::GameObject* cam = mainCam_.get()) return cam->getComponent<engine::Camera>();
  engine::Camera* cam = engine::Camera::main();
  if (cam) mainCam_ = &cam->gameObject();
  return cam;
}

engine::Camera* Ironsights::weaponCamera() const {
  engine::GameObject* cam = WeapCameraObj.get();
  return cam ? cam->getComponent<engine::Camera>() : nullptr;
}

void Ironsights::playSightsSound(engine::AudioClip* clip) {
  if (!clip || !SoundRule::effectsOn()) return;
  engine::Camera* cam = mainCamera();
  engine::AudioSource::playClipAtPoint(clip, cam ? cam->position() : transform().position());
}

// ---------------------------------------------------------------- every frame

void Ironsights::update() {
  const float dt = engine::Time::deltaTime();
  // A paused or zero-length frame must stop here, because b below divides by dt.
  if (engine::Time::timeScale() <= 0 || dt <= 0) return;
  const WeaponBehavior* w = WeaponBehaviorComponent.get();
  const FPSRigidBodyWalker* walker = FPSWalker.get();
  smoothPosition(dt);
  fieldOfView(dt);
  // Without a weapon or a walker the smoothing above still runs towards the last targets, but the
  // gun is not moved and sightsUp_ keeps its last value. The helpers below use the walker
  // unchecked and rely on this return.
  if (!w || !walker) return;
  // k and b cancel out the frame time: k * b is 12 at any frame rate. At dt = 0.02, k is 2 and b
  // is 6. Bob amounts are handed over multiplied by k, and the poses multiply the bob movement by
  // b.
  const float k = dt * 100;
  const float b = 0.12f / dt;
  recoilPushBack(*w);
  poseByMovement(*w, dt);
  bobScales(*w);
  // Crawling widens the hip bob, but only once the camera is down at crouch height or lower.
  // aimPose() does not use these factors.
  const bool crawling = walker->allowProne && walker->midPos <= walker->crouchingCamHeight &&
                        walker->prone && walker->moving;
  if (crawling) {
    proneSwayX = w->PistolSprintAnim ? 1.5f : 3.5f;
    proneSwayY = w->PistolSprintAnim ? 2.5f : 4.5f;
  } else {
    proneSwayX = proneSwayY = 1;
  }
  writeGunPosition();
  jumpMove();
  // Refreshed before sightsCondition(), which tests it. A weapon without a sprint clip counts as 0
  // and so passes that test.
  const engine::AnimationState* clip = w->sprintClip();
  gunAnimTime = clip ? clip->normalizedTime() : 0.0f;
  sightsUp_ = sightsCondition(*w);
  if (sightsUp_) {
    aimPose(*w, k, b);
  } else {
    hipPose(*w, k, b);
  }
}

// dampVel keeps a velocity per axis between frames, which smoothDamp needs to carry the motion on
// without a jerk. X shares Y's smooth time. The recoil offset has its own state and a fixed time
// of 0.25 s, so changes of pose do not alter how it settles.
void Ironsights::smoothPosition(float dt) {
  newPosX = smoothDamp(newPosX, nextPosX, dampVel.x, yDampSpeed, dt);
  newPosY = smoothDamp(newPosY, nextPosY, dampVel.y, yDampSpeed, dt);
  newPosZ = smoothDamp(newPosZ, nextPosZ, dampVel.z, zDampSpeed, dt);
  zPosRec = smoothDamp(zPosRec, zPosRecNext, recZDamp, 0.25f, dt);
}

void Ironsights::fieldOfView(float dt) {
  engine::Camera* cam = mainCamera();
  if (!cam) return;
  // Read from the camera rather than from newFov, so the easing continues from whatever the camera
  // holds now. With a difference of 20, a main view of 75 degrees gives the weapon camera 55.
  const float before = cam->fieldOfView;
  newFov = smoothDamp(before, nextFov, dampFOV, FovSmoothSpeed, dt);
  // The weapon camera follows one frame behind.
  if (engine::Camera* weapons = weaponCamera()) weapons->fieldOfView = before - weaponCamFovDiff;
  cam->fieldOfView = newFov;
}

// The push-back target lasts 0.1 s from shootStartTime and then drops to 0. Because zPosRec eases
// with a 0.25 s smooth time, one shot covers only part of the kick, while rapid fire keeps
// renewing the target and pushes further.
void Ironsights::recoilPushBack(const WeaponBehavior& w) {
  const FPSPlayer* player = FPSPlayerComponent.get();
  const bool zoomed = player && player->zoomed;
  if (engine::Time::time() < w.shootStartTime + 0.1f) {
    zPosRecNext = zoomed ? w.kickBackAmtZoom : w.kickBackAmtUnzoom;
  } else {
    zPosRecNext = 0;
  }
}

void Ironsights::poseByMovement(const WeaponBehavior& w, float dt) {
  const FPSRigidBodyWalker& walker = *FPSWalker.get();
  const FPSPlayer* player = FPSPlayerComponent.get();
  const bool zoomed = player && player->zoomed;
  // Camera height counts as well as the crouched flag, so the weapon stays lowered while the view
  // is still rising: with a standing height of 1, until it reaches 0.85.
  const bool low = walker.crouched || walker.midPos < kLowStance * walker.standingCamHeight;
  if (!walker.moving) {
    nextFov = defaultFov;
    horizontalGunPosAmt = w.weaponUnzoomXPosition;
    if (weaponSprintXPositionAmt > 0) weaponSprintXPositionAmt -= 0.25f * dt;
    sprintBob = 96;
    if (reloading) {
      bobMove = sideMove = 0;
    } else if (low && !zoomed) {
      bobMove = -0.005f;
      sideMove = -0.0125f;
    } else {
      bobMove = sideMove = 0;
    }
    // Divides a unit sine, so a larger number means less sway: 800 gives 1.25 mm, 4800 about 0.2
    // mm and 400 gives 2.5 mm. Aiming is tested first, so a swimmer who aims a gun gets the small
    // sway.
    float d = 800;
    if (zoomed && w.isGun()) {
      d = 4800;
    } else if (walker.swimming) {
      d = 400;
    }
    const float t = engine::Time::time();
    // The two rates give periods of about 5.0 s and 4.2 s, so the axes drift in and out of step
    // instead of tracing one line.
    idleX = std::sin(1.25f * t) / d;
    idleY = std::sin(1.5f * t) / d;
    return;
  }
  idleX = idleY = 0;
  const bool standingSprint = walker.sprintActive && !walker.crouched && !walker.cancelSprint &&
                              walker.midPos >= walker.standingCamHeight && walker.proneRisen;
  // A prone walker takes the sprint pose even without sprintActive, as long as no reload is
  // running.
  const bool lowSprint =
      !reloading && !walker.proneRisen && !walker.crouched && (walker.prone || walker.sprintActive);
  if ((standingSprint || lowSprint) && walker.fallingDistance < 0.75f && !zoomed) {
    sprintPose(w, dt);
  } else {
    walkPose(w, dt);
  }
}

void Ironsights::sprintPose(const WeaponBehavior& w, float dt) {
  const FPSRigidBodyWalker& walker = *FPSWalker.get();
  sprintBob = 128;
  // A reload, a jump or a cancelled sprint drops the run pose but keeps the sprint divisor of 128.
  // horizontalGunPosAmt is not updated here and holds its last value.
  if (walker.cancelSprint || reloading || walker.fallingDistance >= 0.75f || walker.jumping) {
    gunRunSide = gunRunUp = 1;
    nextFov = defaultFov;
    bobMove = -0.01f;
    if (!walker.prone) switchMove = 0;
    return;
  }
  // The wider view needs forward or backward input, so sprinting purely sideways or crawling keeps
  // the default.
  nextFov = walker.inputY != 0 && !walker.prone ? sprintFov : defaultFov;
  weaponSprintXPositionAmt =
      moveTowards(weaponSprintXPositionAmt, w.weaponSprintXPosition, 16 * dt);
  gunRunSide = 2;
  horizontalGunPosAmt = w.weaponUnzoomXPosition + weaponSprintXPositionAmt;
  // The vertical bob grows from 1 to about 1.4 over some 1.6 s of sprinting. The branch above and
  // walkPose() put it back to 1.
  if (gunRunUp < 1.4f) gunRunUp += 0.25f * dt;
  bobMove = gunup + w.weaponSprintYPosition;
}

void Ironsights::walkPose(const WeaponBehavior& w, float dt) {
  const FPSRigidBodyWalker& walker = *FPSWalker.get();
  const FPSPlayer* player = FPSPlayerComponent.get();
  const bool zoomed = player && player->zoomed;
  gunRunSide = gunRunUp = 1;
  // At 60 frames per second this closes about 0.27 a frame, so a small offset is gone at once. The
  // visible easing comes from smoothPosition().
  weaponSprintXPositionAmt = moveTowards(weaponSprintXPositionAmt, 0, 16 * dt);
  horizontalGunPosAmt = w.weaponUnzoomXPosition + weaponSprintXPositionAmt;
  nextFov = defaultFov;
  if (reloading) {
    sprintBob = 216;
    bobMove = sideMove = 0;
  } else if (zoomed && w.isGun()) {
    // sideMove keeps its previous value here; aimPose() does not add it.
    sprintBob = 96;
    bobMove = 0;
  } else {
    sprintBob = 216;
    if (walker.crouched || walker.midPos < kLowStance * walker.standingCamHeight) {
      bobMove = -0.01f;
      sideMove = -0.0125f;
    } else {
      bobMove = -0.005f;
      sideMove = 0;
    }
  }
}

// Must follow poseByMovement(), which picks sprintBob. The results divide the bob movement, so a
// larger weapon amount means more bob and a larger sprintBob means less: with an amount of 12, 96
// gives 8 and 216 gives 18.
void Ironsights::bobScales(const WeaponBehavior& w) {
  const HorizontalBob* hbob = HorizontalBobComponent.get();
  bobDir = hbob && hbob->waveslice != 0 ? 1.0f : -1.0f;
  const FPSRigidBodyWalker& walker = *FPSWalker.get();
  if (walker.canRun) {
    sprintBobAmtX = sprintBob / w.sprintBobAmountX;
    sprintBobAmtY = sprintBob / w.sprintBobAmountY;
  } else {
    sprintBobAmtX = sprintBob / w.walkBobAmountX;
    sprintBobAmtY = sprintBob / w.walkBobAmountY;
  }
}

void Ironsights::writeGunPosition() {
  // Recoil is added only to the written position, never to newPosZ, so the pose smoothing does not
  // see it and kicks cannot pile up there.
  tempGunPos = {newPosX, newPosY, newPosZ + zPosRec};
  if (engine::GameObject* g = gun.get()) g->transform().setLocalPosition(tempGunPos);
}

void Ironsights::jumpMove() {
  const FPSRigidBodyWalker& walker = *FPSWalker.get();
  const FPSPlayer* player = FPSPlayerComponent.get();
  if (walker.jumping || walker.fallingDistance > 1.25f) {
    if (player && player->zoomed) {
      jumpmove = -0.01f;
    } else {
      // From the hip the weapon lifts for the first 0.175 s after airTime, then sinks below its
      // usual height.
      jumpmove = engine::Time::time() < walker.airTime + 0.175f ? 0.015f : -0.025f;
    }
  } else {
    jumpmove = 0;
  }
}

// Being zoomed is not enough: the weapon switch and any reload must be over, the sprint clip must
// be below 35 percent, and slot 0 never qualifies. A missing inventory passes the switch-time test
// but fails the later one, so the answer is then false.
bool Ironsights::sightsCondition(const WeaponBehavior& w) const {
  const FPSPlayer* player = FPSPlayerComponent.get();
  const PlayerWeapons* inventory = PlayerWeaponsComponent.get();
  const float now = engine::Time::time();
  return player && player->zoomed && player->hitPoints > 1 &&
         (!inventory || now > inventory->switchTime + w.readyTime) && !reloading &&
         gunAnimTime < 0.35f && w.isGun() && inventory && inventory->currentWeapon != 0 &&
         now > w.reloadLastStartTime + w.reloadLastTime;
}

// ---------------------------------------------------------------- poses

void Ironsights::aimPose(const WeaponBehavior& w, float k, float b) {
  const FPSRigidBodyWalker& walker = *FPSWalker.get();
  const HorizontalBob* hbob = HorizontalBobComponent.get();
  const VerticalBob* vbob = VerticalBobComponent.get();
  const float hChange = hbob ? hbob->translateChange : 0.0f;
  const float vChange = vbob ? vbob->translateChange : 0.0f;
  FovSmoothSpeed = 0.09f;
  // Replaces the value poseByMovement() chose earlier in the same frame.
  nextFov = w.zoomFOV;
  yDampSpeed = 0.09f;
  zDampSpeed = 0.15f;
  // horizontalGunPosAmt and sideMove are left out, so the weapon centres on its own zoom position,
  // and turn lag is cut to two thirds.
  nextPosX = idleX + w.weaponZoomXPosition + side / 1.5f +
             bobDir * gunRunSide * b * (hChange / sprintBobAmtX);
  nextPosY = idleY + w.weaponZoomYPosition + raise / 1.5f + bobMove + switchMove + climbMove +
             jumpAmt + jumpmove + bobDir * gunRunUp * b * (vChange / sprintBobAmtY);
  nextPosZ = w.weaponZoomZPosition;
  if (FPSRigidBodyWalker* wk = FPSWalker.get()) wk->zoomSpeed = true;
  // The flag lets each sound play once per change: this one needs it true and clears it, and
  // hipPose() plays the lowering sound only after that.
  if (zoomSfxState && w.isGun() && !w.unarmed) {
    playSightsSound(sightsUpSnd);
    zoomSfxState = false;
  }
  if (SmoothMouseLook* look = SmoothMouseLookComponent.get()) {
    // Worked out from the base sensitivity each frame, so the reduction does not compound.
    look->sensitivityAmt = look->sensitivity * zoomSensitivity;
  }
  easeTowards({ZoomHorizontalBobAmount, ZoomVerticalBobAmount, ZoomBobPitchAmount,
               ZoomBobRollAmount, ZoomBobYawAmount},
              k);
  const bool swim = walker.swimming;
  // With the default speed of 8 the vertical bob gets 8 and the horizontal one 4; swimming makes
  // that 4 and 2.
  handOver(k, ZoomBobSpeed * (swim ? 0.5f : 1.0f), ZoomBobSpeed * (swim ? 0.25f : 0.5f));
}

void Ironsights::hipPose(const WeaponBehavior& w, float k, float b) {
  const FPSRigidBodyWalker& walker = *FPSWalker.get();
  const HorizontalBob* hbob = HorizontalBobComponent.get();
  const VerticalBob* vbob = VerticalBobComponent.get();
  const PlayerWeapons* inventory = PlayerWeaponsComponent.get();
  const float hChange = hbob ? hbob->translateChange : 0.0f;
  const float vChange = vbob ? vbob->translateChange : 0.0f;
  // Twice the smooth time aimPose() uses, so the view widens more slowly than it zooms in.
  FovSmoothSpeed = 0.18f;
  yDampSpeed = inventory && inventory->switching ? 0.2f : 0.18f;
  zDampSpeed = 0.1f;
  nextPosX = side + idleX + sideMove + horizontalGunPosAmt + walker.leanAmt / 60 +
             bobDir * gunRunSide * b * (hChange / sprintBobAmtX) * proneSwayX;
  nextPosY = raise + idleY + bobMove + climbMove + switchMove + jumpAmt + jumpmove +
             w.weaponUnzoomYPosition +
             bobDir * gunRunUp * b * (vChange / sprintBobAmtY) * proneSwayY;
  nextPosZ = w.weaponUnzoomZPosition;
  if (FPSRigidBodyWalker* wk = FPSWalker.get()) wk->zoomSpeed = false;
  if (!zoomSfxState && w.isGun() && !w.unarmed) {
    playSightsSound(sightsDownSnd);
    zoomSfxState = true;
  }
  if (SmoothMouseLook* look = SmoothMouseLookComponent.get()) {
    look->sensitivityAmt = look->sensitivity;
  }
  // Must stay after nextPosZ is set, since hipBob() may replace it for sprinting or lying prone.
  hipBob(w, k);
}

void Ironsights::hipBob(const WeaponBehavior& w, float k) {
  const FPSRigidBodyWalker& walker = *FPSWalker.get();
  const FPSPlayer* player = FPSPlayerComponent.get();
  const InputControl* input = InputComponent.get();
  const bool zoomed = player && player->zoomed;
  const bool standing =
      !walker.crouched && !walker.prone && walker.midPos >= walker.standingCamHeight;
  // A diagonal sprint needs at least 0.75 of forward or backward input. Holding fire falls through
  // to the stance rows below, even with sprintActive still set.
  const bool sprintBobbing = walker.sprintActive && walker.inputY != 0 &&
                             !(walker.inputX != 0 && std::fabs(walker.inputY) < 0.75f) &&
                             !walker.cancelSprint && standing && !zoomed &&
                             !(input && input->fireHold);
  if (sprintBobbing) {
    if (!walker.grounded) {
      decay(k);
    } else {
      easeTowards({SprintHorizontalBobAmount, SprintVerticalBobAmount, SprintBobPitchAmount,
                   SprintBobRollAmount, SprintBobYawAmount},
                  k);
    }
    handOver(k, SprintBobSpeed, SprintBobSpeed * 0.5f);
    nextPosZ = w.weaponSprintZPosition;
    return;
  }
  const bool swim = walker.swimming;
  float vertical = 0, horizontal = 0;
  bool haveRow = true;
  BobRow row{};
  if (standing) {
    row = {WalkHorizontalBobAmount, WalkVerticalBobAmount, WalkBobPitchAmount,
           WalkBobRollAmount * (swim ? 2.0f : 1.0f), WalkBobYawAmount};
    vertical = WalkBobSpeed * (swim ? 0.5f : 1.0f);
    horizontal = WalkBobSpeed * (swim ? 0.25f : 0.5f);
  } else if (walker.crouched) {
    row = {CrouchHorizontalBobAmount, CrouchVerticalBobAmount, CrouchBobPitchAmount,
           CrouchBobRollAmount, CrouchBobYawAmount};
    vertical = CrouchBobSpeed;
    horizontal = CrouchBobSpeed * 0.5f;
  } else if (walker.prone) {
    row = {ProneHorizontalBobAmount, ProneVerticalBobAmount, ProneBobPitchAmount,
           ProneBobRollAmount, ProneBobYawAmount};
    vertical = ProneBobSpeed;
    horizontal = ProneBobSpeed * 0.5f;
    nextPosZ = std::fabs(walker.inputX) > 0.15f || std::fabs(walker.inputY) > 0.15f ? 0.02f : 0;
  } else {
    // Reached between stances, for instance when the walker is no longer crouched but the camera
    // is still below standing height. On the ground the amounts then hold, and the speeds are read
    // back from the bobs below, so the motion carries on unchanged.
    haveRow = false;
  }
  if (!walker.grounded) {
    decay(k);
  } else if (haveRow) {
    easeTowards(row, k);
  }
  const VerticalBob* vbob = VerticalBobComponent.get();
  const HorizontalBob* hbob = HorizontalBobComponent.get();
  if (!haveRow) {
    vertical = vbob ? vbob->bobbingSpeed : 0.0f;
    horizontal = hbob ? hbob->bobbingSpeed : 0.0f;
  }
  handOver(k, vertical, horizontal);
}

// ---------------------------------------------------------------- bob amounts

void Ironsights::easeTowards(const BobRow& row, float k) {
  // A step that crosses the target from above is undone by the second test, so the value settles
  // within one step of the target without flickering. With target 0.075 and step 0.01, 0.08 drops
  // to 0.07 and returns to 0.08.
  auto ease = [](float& amount, float target, float step) {
    if (amount > target) amount -= step;
    if (amount < target) amount += step;
  };
  // As k is 100 * dt, these steps come to 0.5 a second for the two offsets and 0.75 for the three
  // angles.
  ease(GBamt, row.horizontal, 0.005f * k);
  ease(HBamt, row.vertical, 0.005f * k);
  ease(HPamt, row.pitch, 0.0075f * k);
  ease(HRamt, row.roll, 0.0075f * k);
  ease(HYamt, row.yaw, 0.0075f * k);
}

// Fades the bob while airborne, at 1 a second for the offsets and 2 for the angles, faster than
// easeTowards() builds them up again after landing.
void Ironsights::decay(float k) {
  if (HBamt > 0) HBamt -= 0.01f * k;
  if (GBamt > 0) GBamt -= 0.01f * k;
  if (HRamt > 0) HRamt -= 0.02f * k;
  if (HYamt > 0) HYamt -= 0.02f * k;
  if (HPamt > 0) HPamt -= 0.02f * k;
}

// Called after the amounts have been eased or faded, so the bobs receive this frame's values.
// Either bob may be absent and is then skipped.
void Ironsights::handOver(float k, float verticalSpeed, float horizontalSpeed) {
  if (VerticalBob* v = VerticalBobComponent.get()) {
    v->bobbingSpeed = verticalSpeed;
    v->bobbingAmount = k * HBamt;
    v->rollingAmount = k * HRamt;
    v->yawingAmount = k * HYamt;
    v->pitchingAmount = k * HPamt;
  }
  if (HorizontalBob* h = HorizontalBobComponent.get()) {
    h->bobbingSpeed = horizontalSpeed;
    h->bobbingAmount = k * GBamt;
  }
}
