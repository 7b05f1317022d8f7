/*
 * Moves the player's body as a physics capsule: walking, sprinting, crouching, crawling, jumping,
 * leaning, climbing and swimming. The per-frame pass reads the buttons and sets the stance and
 * jump flags; the physics pass turns those flags into capsule sizes, speed factors and velocity
 * changes. The order inside the physics pass matters, because each step leaves results in shared
 * fields for a later one, and the ground result is also carried into the next step and the next
 * frame. Collision callbacks add two things the casts do not give: steep contacts and riding on
 * moving platforms. Damage from falls and drowning goes to the player component, which supplies
 * the hit points that decide whether the body still obeys input.
 */
#include "player/fps_rigid_body_walker.h"

#include <cmath>

#include "game/game_layers.h"
#include "game/sound_rule.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "player/footsteps.h"
#include "player/fps_player.h"
#include "player/input_control.h"
#include "player/press_mode.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_behavior.h"
#include "player/world_recenter.h"

using engine::Vec3;

namespace {

constexpr float kProneLookLimit = 25;  // degrees: prone and looking higher stops the crawl
constexpr float kWallGrace = 0.5f;     // s after leaving the ground a wall still stops
constexpr float kMoveGrace = 0.3f;     // s after leaving the ground input still moves
constexpr float kStanceDelay = 0.5f;   // s into the scene before stances apply
constexpr float kDrownTick = 1.75f;    // s between drowning hits
constexpr float kPlatformNormal = 70;  // degrees from up that still counts as riding
// Trigger volumes (water, pickups, zones) are not ground or walls.
constexpr auto kSolidOnly = engine::QueryTriggerInteraction::Ignore;

// The limit must not be negative, or the range given to clamp is reversed.
float clampAbs(float v, float limit) {
  return engine::mathf::clamp(v, -limit, limit);
}

}  // namespace

// The handler is registered under a string, so renaming the method does not change the name that
// senders use.
void FPSRigidBodyWalker::describe(engine::Methods<FPSRigidBodyWalker>& m) {
  m.message("CalculateFallingDamage", &FPSRigidBodyWalker::CalculateFallingDamage);
}

// Looked up on each call and may be null. The helpers of the physics pass dereference it freely
// because fixedUpdate() has already tested it.
engine::Rigidbody* FPSRigidBodyWalker::body() const {
  return getComponent<engine::Rigidbody>();
}

engine::Transform* FPSRigidBodyWalker::cameraTransform() const {
  engine::Camera* cam = engine::Camera::main();
  return cam ? &cam->transform() : nullptr;
}

WeaponBehavior* FPSRigidBodyWalker::weapon() const {
  return WeaponBehaviorComponent.get();
}

// Without a player component the walker counts as healthy, so movement still works on a body that
// has no vitals.
float FPSRigidBodyWalker::health() const {
  const FPSPlayer* p = FPSPlayerComponent.get();
  return p ? p->hitPoints : 100.0f;
}

bool FPSRigidBodyWalker::alive() const {
  return health() > 1;
}

float FPSRigidBodyWalker::viewPitch() const {
  const SmoothMouseLook* look = SmoothMouseLookComponent.get();
  return look ? look->inputY : 0.0f;
}

// With always set, the clip plays even when sound effects are switched off; the breath and gasp
// sounds use this. Without a main camera the sound comes from the body's own position.
void FPSRigidBodyWalker::playAtCamera(engine::AudioClip* clip, bool always) const {
  if (!clip || (!always && !SoundRule::effectsOn())) return;
  engine::Transform* cam = cameraTransform();
  engine::AudioSource::playClipAtPoint(clip, cam ? cam->position() : transform().position());
}

void FPSRigidBodyWalker::restartCameraClip(const char* clip) const {
  engine::Transform* cam = cameraTransform();
  auto* clips = cam ? cam->gameObject().getComponent<engine::Animation>() : nullptr;
  if (!clips || !clips->state(clip)) return;
  // A clip that is still running is rewound first, so a second jump or landing soon after the
  // first shows its motion from the start.
  if (clips->isPlaying(clip)) clips->rewind(clip);
  clips->crossFade(clip, 0.35f, engine::PlayMode::StopAll);
}

// Tests whether a capsule of the given height, standing on the present feet, would touch anything
// solid. The feet are found from the current capsule height, so the answer holds for a crouched
// body too. With radius 0.5 the test radius is 0.45; for height 2.2 the sphere centres lie 0.5 and
// 1.75 above the feet, covering 0.05 to 2.2. Without a capsule it reports free room.
bool FPSRigidBodyWalker::headRoomFree(float height) const {
  const engine::CapsuleCollider* cap = capsule.get();
  if (!cap) return true;
  const float r = cap->radius() * 0.9f;
  const engine::Transform& t = transform();
  const Vec3 feet = t.position() - t.up() * (cap->height() * 0.5f);
  // Lifted off the floor so the floor under the feet does not count.
  const Vec3 bottom = feet + t.up() * (r + 0.05f);
  // For a height too small for two spheres, the maximum keeps the top centre from dropping below
  // the bottom one.
  const Vec3 top = feet + t.up() * std::max(height - r, r + 0.05f);
  return !engine::Physics::checkCapsule(bottom, top, r, clipMask, kSolidOnly);
}

void FPSRigidBodyWalker::awake() {
  engine::Rigidbody* rb = body();
  if (rb) {
    rb->setFreezeRotation(true);
    rb->setUseGravity(true);
  } else {
    engine::logWarning("FPSRigidBodyWalker: no rigid body on the player");
  }
  if (!capsule) capsule = getComponent<engine::CapsuleCollider>();
  if (!FPSPlayerComponent) FPSPlayerComponent = getComponent<FPSPlayer>();
  if (!InputComponent) InputComponent = getComponent<InputControl>();
  if (!FootstepsComponent) FootstepsComponent = getComponent<Footsteps>();
  if (!WorldRecenterComponent) WorldRecenterComponent = getComponent<WorldRecenter>();
  if (engine::GameObject* cam = CameraObj.get()) {
    SmoothMouseLookComponent = cam->getComponent<SmoothMouseLook>();
  }
  if (engine::GameObject* lean = leanObj.get(); lean && !leanCol) {
    leanCol = lean->getComponent<engine::CapsuleCollider>();
  }
  staminaForSprintAmt = staminaForSprint;

  // Height is reset before the modifier is added, so the result does not depend on the size set in
  // the scene. With a modifier of 0.5 the height becomes 2.5 and the radius 0.625.
  float h = 2;
  if (engine::CapsuleCollider* cap = capsule.get()) {
    cap->setHeight(2);
    cap->setRadius(0.5f);
    cap->setHeight(cap->height() + playerHeightMod);
    cap->setRadius(cap->height() * 0.25f);
    h = cap->height();
    if (engine::CapsuleCollider* lc = leanCol.get()) lc->setRadius(cap->radius());
  }
  // All stance sizes and probe lengths derive from the height modifier. With a modifier of 0, the
  // standing capsule is 2.2 and its camera height 0.924, while the probes use the height of 2 set
  // above: 0.75 for the ground cast, 2.6 for the slope ray. The probes are not recomputed when the
  // stance changes.
  const float f = playerHeightMod + 2.2f;
  standingCapsuleheight = f;
  crouchingCapsuleHeight = f * crouchHeightPercentage * 1.25f;
  standingCamHeight = f * 0.42f;
  crouchingCamHeight = f * 0.42f * crouchHeightPercentage;
  capsuleCastHeight = h * 0.375f;
  rayCastHeight = h * 1.3f;
  leanDistance = h * 0.375f;
  // Used as a height in the take-off formula of jumpInput(). It grows with the body: modifier 0
  // gives 3, modifier 0.5 gives 3 / (1 - 0.2) = 3.75. The modifier must stay below the capsule
  // height, or the divisor reaches zero.
  jumpSpeed = 3.0f / (1.0f - playerHeightMod / h);
  midPos = standingCamHeight;
  lowpos = transform().position().y;
  sprintDelay = press_mode::toggleDelay(sprintMode);
}

// ---------------------------------------------------------------- every frame

void FPSRigidBodyWalker::update() {
  if (!InputComponent) return;
  // Stance changes come before the jump test, so a jump is judged against the stance chosen in
  // this same frame.
  crouchInput();
  proneInput();
  standFromLow();
  cameraHeightFlags();
  moving = std::fabs(inputY) > 0.15f || std::fabs(inputX) > 0.15f;
  jumpInput();
  landAfterJump();
}

// crouchState latches the press, so holding the button changes the stance once. The latch is set
// even when a low ceiling refuses the change; the button must be released and pressed again to
// retry. From prone, a press rises to a crouch and needs only crouching room.
void FPSRigidBodyWalker::crouchInput() {
  const InputControl& in = *InputComponent;
  if (!in.crouchHold || swimming || climbing) {
    crouchState = false;
    // Sprinting, swimming or climbing ends a crouch by itself, but only where the standing capsule
    // fits; under a low ceiling the body stays crouched and this is tried again each frame.
    if ((sprintActive || swimming || climbing) && crouched && headRoomFree(standingCapsuleheight)) {
      crouched = false;
      camDampSpeed = 0.2f;
    }
    return;
  }
  if (crouchState) return;
  if (!crouched) {
    if (!prone) {
      crouched = true;
      camDampSpeed = 0.1f;
    } else if (headRoomFree(crouchingCapsuleHeight)) {
      crouched = true;
      prone = false;
      camDampSpeed = 0.25f;
    }
  } else if (headRoomFree(standingCapsuleheight)) {
    crouched = false;
    camDampSpeed = 0.2f;
  }
  sprintActive = false;
  crouchState = true;
}

// Works on a latched press like the crouch, but leaving prone goes straight to standing and so
// needs full standing room. Going prone clears the crouch, so the two stances do not overlap.
void FPSRigidBodyWalker::proneInput() {
  if (!allowProne) return;
  const InputControl& in = *InputComponent;
  if (!in.proneHold || swimming || climbing) {
    proneState = false;
    return;
  }
  if (proneState) return;
  if (!prone) {
    prone = true;
    crouched = false;
    sprintActive = false;
    camDampSpeed = 0.1f;
  } else if (headRoomFree(standingCapsuleheight)) {
    prone = false;
    camDampSpeed = 0.25f;
  }
  proneState = true;
  crouchRisen = false;
  proneRisen = false;
}

void FPSRigidBodyWalker::standFromLow() {
  if (!InputComponent->jumpHold || !(crouched || prone)) return;
  if (!headRoomFree(standingCapsuleheight)) return;
  camDampSpeed = crouched ? 0.2f : 0.25f;
  crouched = false;
  prone = false;
  // Counts standing up as a landing. jumpInput() runs later in the same frame and wants
  // antiBunnyHopFactor seconds since the last landing, so the press that raises the body does not
  // also launch it.
  landStartTime = engine::Time::time();
}

void FPSRigidBodyWalker::cameraHeightFlags() {
  engine::Transform* cam = cameraTransform();
  if (!cam) return;
  // The camera's real height above the body is compared with 95 percent of each stance height, so
  // the flags follow what the camera has reached and not the stance just requested.
  const float above = cam->position().y - transform().position().y;
  if (above > standingCamHeight * 0.95f) {
    camDampSpeed = 0.1f;
    if (!prone) proneRisen = true;
  }
  proneMove = prone && moving;
  if (above > crouchingCamHeight * 0.95f && !crouchRisen) {
    camDampSpeed = 0.1f;
    crouchRisen = true;
  }
}

void FPSRigidBodyWalker::jumpInput() {
  const InputControl& in = *InputComponent;
  const float now = engine::Time::time();
  const bool rested = now > landStartTime + antiBunnyHopFactor;
  if (grounded && !jumping) {
    const FPSPlayer* player = FPSPlayerComponent.get();
    const bool zoomed = player && player->zoomed;
    // jumpBtn demands a release between jumps: landAfterJump() clears it, and it returns once the
    // button is up and the landing delay has passed. canWaterJump blocks the leap for a swimmer
    // who is still holding the jump button from below the surface.
    if (in.jumpPress && !zoomed && jumpBtn && !crouched && !prone && !belowWater && canWaterJump &&
        !climbing && rested && (!rayTooSteep || inWater)) {
      jumpTimer = now;
      if (jumpfxstate) {
        playAtCamera(player ? player->jumpfx : nullptr);
        jumpfxstate = false;
      }
      restartCameraClip("CameraJump");
      if (engine::Rigidbody* rb = body()) {
        Vec3 v = rb->velocity();
        // The launch speed that rises jumpSpeed units against a pull of gravity: v = sqrt(2 *
        // height * gravity). With 3 and a gravity of 15 that is sqrt(90), about 9.5. Replacing the
        // vertical speed, not adding to it, keeps leftover motion out of the jump.
        v.y = std::sqrt(2.0f * jumpSpeed * static_cast<float>(gravity));
        rb->setVelocity(v);
      }
      jumping = true;
    }
  }
  if (!in.jumpHold && rested) jumpBtn = true;
}

void FPSRigidBodyWalker::landAfterJump() {
  const float now = engine::Time::time();
  // The ground flag is refreshed only in physics steps and can still be true just after take-off.
  // Without the 0.05 s wait the jump would end in the frame it began.
  if (!grounded || !jumping || now <= jumpTimer + 0.05f) return;
  if (!inWater) playAtCamera(landfx);
  restartCameraClip("CameraLand");
  jumpBtn = false;
  jumping = false;
  jumpfxstate = true;
}

// ---------------------------------------------------------------- every physics step

void FPSRigidBodyWalker::fixedUpdate() {
  // The helpers below use the input, capsule and body without testing them, so this line is their
  // shared precondition.
  if (engine::Time::timeScale() <= 0 || !InputComponent || !capsule || !body()) return;
  const float step = engine::Time::fixedDeltaTime();
  if (const FPSPlayer* p = FPSPlayerComponent.get())
    WeaponBehaviorComponent = p->WeaponBehaviorComponent;
  wallCheckGeometry();
  // Read before any force of this step. airAndLanding() uses it to see whether the body still
  // rises, and move() to work out the missing velocity.
  velocity = body()->velocity();
  if (alive()) walkInput(step);
  hideWeapon = (holdingBreath && lowerGunForSwim) || (climbing && lowerGunForClimb) ||
               (holdingObject && lowerGunForHold);
  // Runs before groundCheck(), so it works with the ground flag of the previous step.
  airAndLanding();
  sprint(step);
  easeSpeed(step);
  stanceHeights();
  lean(step);
  climbOrSwimVertical();
  drown();
  groundCheck();
  slopeCheck();
  // Input of 1 on both axes makes a vector about 1.41 long. This factor scales both axes in move()
  // while the two are pressed, and is 1 otherwise.
  limitStrafeSpeed =
      std::fabs(inputX) > 0.5f && std::fabs(inputY) > 0.5f ? diagonalStrafeAmt : 1.0f;
  // Only the yaw is copied from the camera object, so looking up or down does not tip the capsule.
  if (const engine::GameObject* cam = CameraObj.get()) {
    body()->moveRotation(engine::euler(0, cam->transform().eulerAngles().y, 0));
  }
  move();
  applyGravity(step);
}

void FPSRigidBodyWalker::wallCheckGeometry() {
  const engine::CapsuleCollider& cap = *capsule;
  const engine::Transform& t = transform();
  const Vec3 p = t.position();
  const float r = cap.radius();
  // Sets the two ends of the sweep used for the wall test and the underwater floor test. With
  // radius 0.5 the lower end lies 0.26 below the body's centre when prone, 0.51 when crouched and
  // 0.33 when standing. The sweep distance is written only while standing, so the low stances keep
  // its last value.
  if (prone) {
    sweepBase = p - t.up() * (r * 0.5f + 0.01f);
  } else if (crouched) {
    sweepBase = p - t.up() * (r + 0.01f);
  } else {
    capsuleCastDist = playerHeightMod * 0.2f + 0.4f;
    sweepBase = p - t.up() * (r * 0.66f);
  }
  sweepHeight = p + t.up() * (cap.height() * 0.66f - r);
}

void FPSRigidBodyWalker::walkInput(float step) {
  const InputControl& in = *InputComponent;
  const float now = engine::Time::time();
  const bool lookingUpProne = prone && viewPitch() > kProneLookLimit;
  engine::RaycastHit wall;
  const bool blocked = engine::Physics::capsuleCast(sweepBase, sweepHeight,
                                                    capsule->radius() * 0.5f, transform().forward(),
                                                    wall, capsuleCastDist, clipMask, kSolidOnly);
  if (!blocked || climbing) {
    inputY = in.moveY;
    // A sprint pins the raw and the smoothed input to 1, skipping the ramp-up. The prone test
    // follows, so it wins over the sprint for the raw input.
    if (sprintActive) inputY = inputYSmoothed = 1;
    if (lookingUpProne) inputY = 0;
    InputYLerpSpeed = swimming ? 3 : InputLerpSpeed;
  } else if (!wall.rigidbody && (grounded || now < airTime + kWallGrace)) {
    // Pressing into a solid wall stops at once instead of sliding along it.
    inputY = in.moveY >= 0 ? 0 : in.moveY;
    InputYLerpSpeed = 128;
  } else {
    // Reached for a wall that has a rigid body, or when airborne longer than the grace time: input
    // passes, so loose objects can be pushed.
    inputY = lookingUpProne ? 0 : in.moveY;
  }
  inputX = lookingUpProne ? 0 : in.moveX;
  InputXLerpSpeed = swimming ? 3 : InputLerpSpeed;
  inputXSmoothed = engine::mathf::lerp(inputXSmoothed, inputX, step * InputXLerpSpeed);
  inputYSmoothed = engine::mathf::lerp(inputYSmoothed, inputY, step * InputYLerpSpeed);
}

void FPSRigidBodyWalker::airAndLanding() {
  const float now = engine::Time::time();
  const float height = transform().position().y;
  if (!grounded) {
    // The latch records the moment the ground was lost, once per flight. The wall and movement
    // grace times are measured from it.
    if (airTimeState) {
      airTime = now;
      airTimeState = false;
    }
    // A fall starts where the body stops rising, so a jump's own height does not count.
    if (!falling && velocity.y <= 0) {
      falling = true;
      fallStartLevel = height;
    }
    fallingDistance = falling ? fallStartLevel - height : 0.0f;
    return;
  }
  airTimeState = true;
  // Grabbing a ladder or starting to swim also counts as grounded, so either ends a fall here.
  if (!falling) return;
  // Dropping from level 10 to level 6 gives 4: above 2, so the landing is heard and the camera
  // dips, while damage depends on fallDamageThreshold. Any landing, however short, restarts the
  // jump delay.
  const float fall = fallStartLevel - height;
  fallingDistance = 0;
  landStartTime = now;
  if (fall > 2) {
    if (!inWater) playAtCamera(landfx);
    restartCameraClip("CameraLand");
  }
  if (fall > fallDamageThreshold && !inWater) CalculateFallingDamage(fall);
  falling = false;
}

void FPSRigidBodyWalker::sprint(float step) {
  const InputControl& in = *InputComponent;
  const float now = engine::Time::time();
  const float scale = engine::Time::timeScale();
  if (inputY == 0 && !in.sprintHold) sprintActive = false;
  if (in.sprintHold && !sprintStartState) {
    sprintStart = now;
    sprintStartState = true;
    sprintEndState = false;
    if (sprintEnd - now < sprintDelay * scale) sprintActive = !sprintActive;
  }
  // Releasing after a hold longer than sprintDelay ends the sprint; a shorter tap leaves it as the
  // press set it. The time scale shrinks the limit to match slowed game time: 0.4 s at a scale of
  // 0.35 becomes 0.14 s on the game clock.
  if (!in.sprintHold && !sprintEndState) {
    sprintEnd = now;
    sprintEndState = true;
    sprintStartState = false;
    if (now - sprintStart > sprintDelay * scale) sprintActive = false;
  }

  // breathFxState lets the breath sound play once per exhaustion, not on each step with empty
  // stamina.
  if (limitedSprint && staminaForSprintAmt <= 0) {
    staminaDepleted = true;
    if (catchBreathSound && !breathFxState) {
      const FPSPlayer* player = FPSPlayerComponent.get();
      playAtCamera(player ? player->catchBreath : nullptr, true);
      breathFxState = true;
    }
  }
  if (sprintActive) {
    const WeaponBehavior* w = weapon();
    const FPSPlayer* player = FPSPlayerComponent.get();
    const bool zoomed = player && player->zoomed;
    const bool cancel = in.reloadPress || (in.zoomHold && w && w->canZoom) ||
                        (zoomed && in.fireHold) || in.moveY <= 0 || inputY < 0 || jumping ||
                        swimming || climbing || (limitedSprint && staminaForSprintAmt <= 0);
    if (cancel) {
      cancelSprint = true;
      sprintActive = false;
    }
  }
  // The cancel outlasts this step only while the zoom button is held, which keeps a sprint from
  // resuming until aiming ends.
  if (!sprintActive && !in.zoomHold) cancelSprint = false;

  const bool running =
      inputY > 0 && sprintActive && !crouched && !prone && !cancelSprint && grounded;
  if (running) {
    canRun = true;
    if (FPSPlayer* player = FPSPlayerComponent.get()) player->zoomed = false;
    sprintStopState = true;
    if (limitedSprint) staminaForSprintAmt -= step;
    return;
  }
  // Stamps the end of a run on the first step after it; the recovery wait counts from here.
  if (sprintStopState) {
    sprintStopTime = now;
    sprintStopState = false;
  }
  canRun = false;
  // Stamina recovers one second per second up to its cap. If it ran out and sprintRegenWait is on,
  // nothing returns until sprintRegenTime has passed, and then it is refilled in one go.
  if (!sprintRegenWait || !staminaDepleted) {
    staminaForSprintAmt = std::min(staminaForSprintAmt + step, staminaForSprint);
  } else if (now > sprintStopTime + sprintRegenTime) {
    staminaForSprintAmt = staminaForSprint;
    staminaDepleted = false;
    breathFxState = false;
  }
}

void FPSRigidBodyWalker::easeSpeed(float step) {
  // Leaves the speed alone once within 0.1 of the target. From 4 to 9 at 12 per second with 0.02 s
  // steps, each step adds 0.24: twenty steps reach 8.8 and the next lands on 9.
  auto ease = [](float current, float target, float rate) {
    return std::fabs(current - target) > 0.1f ? engine::mathf::moveTowards(current, target, rate)
                                              : current;
  };
  if (canRun) {
    speed = ease(speed, sprintSpeed, 12 * step);
  } else {
    speed = ease(speed, swimming ? swimSpeed : walkSpeed, 16 * step);
  }
  // midPos still holds the previous step's stance, as stanceHeights() runs later. Prone also
  // counts as lowered, so both factors apply when crawling: 0.5 for crouching and 0.25 for prone
  // would multiply to 0.125 in move(). Each factor shifts by at most 1 per second.
  const bool lowered = midPos < standingCamHeight;
  const bool strafingOnly = inputX != 0 && inputY == 0;
  using engine::mathf::moveTowards;
  zoomSpeedAmt = moveTowards(zoomSpeedAmt, zoomSpeed ? zoomSpeedPercentage : 1.0f, step);
  crouchSpeedAmt =
      moveTowards(crouchSpeedAmt, crouched || lowered ? crouchSpeedPercentage : 1.0f, step);
  proneSpeedAmt = moveTowards(proneSpeedAmt, prone && lowered ? proneSpeedPercentage : 1.0f, step);
  speedAmtY = moveTowards(speedAmtY, inputY < 0 ? backwardSpeedPercentage : 1.0f, step);
  speedAmtX = moveTowards(speedAmtX, strafingOnly ? strafeSpeedPercentage : 1.0f, step);
}

void FPSRigidBodyWalker::stanceHeights() {
  if (engine::Time::timeSinceLevelLoad() <= kStanceDelay) return;
  engine::CapsuleCollider& cap = *capsule;
  const bool living = health() >= 1;
  if (living && !crouched && !prone) {
    midPos = standingCamHeight;
    if (cap.height() != standingCapsuleheight) cap.setHeight(standingCapsuleheight);
  } else if (living && crouched) {
    midPos = crouchingCamHeight;
    if (cap.height() != crouchingCapsuleHeight) cap.setHeight(crouchingCapsuleHeight);
  } else {
    // The dead share the prone height. With a standing height of 2.2 and a crouch percentage of
    // 0.5, the crouched capsule is 1.375 and this one about 1.2.
    midPos = proneCamHeight;
    const float h = crouchingCapsuleHeight / 1.15f;
    if (cap.height() != h) cap.setHeight(h);
  }
}

void FPSRigidBodyWalker::lean(float step) {
  if (!allowLeaning || leanDistance <= 0 || engine::Time::timeSinceLevelLoad() <= kStanceDelay) {
    return;
  }
  const InputControl& in = *InputComponent;
  float target = 0;
  // Holding both lean buttons cancels out. A wall within leanDistance on that side refuses the
  // whole lean; it is not shortened to fit.
  if (alive() && !sprintActive && !prone && grounded && in.leanLeftHold != in.leanRightHold) {
    const engine::Transform& t = transform();
    const float side = in.leanLeftHold ? -1.0f : 1.0f;
    leanCheckPos = t.position();
    leanCheckPos2 = t.position() + t.up() * (capsule->height() * 0.5f - capsule->radius());
    engine::RaycastHit hit;
    const bool wall =
        engine::Physics::capsuleCast(leanCheckPos, leanCheckPos2, capsule->radius() * 0.8f,
                                     t.right() * side, hit, leanDistance, clipMask, kSolidOnly);
    if (!wall) target = side * leanDistance;
  }
  leanAmt = target;
  leanPos = engine::mathf::smoothDamp(leanPos, leanAmt, leanVel, 0.1f, step);
  if (engine::CapsuleCollider* lc = leanCol.get()) {
    // The side collider follows the target, not the eased position, so it switches on as soon as
    // the lean is accepted and off as soon as it is dropped.
    const bool on = std::fabs(leanAmt) > 0.1f;
    if (lc->enabled() != on) lc->setEnabled(on);
    const float h = crouched ? 0.75f : 1.5f;
    if (lc->height() != h) lc->setHeight(h);
  }
}

void FPSRigidBodyWalker::climbOrSwimVertical() {
  // A jump in progress keeps its own vertical speed, which the write at the end would otherwise
  // erase.
  if (jumping || !(climbing || swimming)) return;
  const InputControl& in = *InputComponent;
  const float pitch = viewPitch();
  if (climbing) {
    // With climbSpeed 4, a pitch of 24 gives 3, a pitch of 48 is capped from 5 to 4, and -48 gives
    // -3. The added 1 means a level look still climbs.
    verticalSpeedAmt = clampAbs(climbSpeed * (pitch / 48) + 1, climbSpeed);
  } else if (belowWater) {
    verticalSpeedAmt = swimSpeed * (pitch / 48) + 1;
    // Looking down near the bottom stops the descent, so the swimmer is not driven into the floor.
    if (pitch <= -15) {
      engine::RaycastHit floor;
      if (engine::Physics::capsuleCast(sweepBase, sweepHeight, capsule->radius() * 0.9f,
                                       -transform().up(), floor, capsuleCastHeight, clipMask,
                                       kSolidOnly)) {
        verticalSpeedAmt = 0;
      }
    }
  } else {
    // At the surface, only a steep downward look dives: pitch -60 with swimSpeed 4 gives 1 - 5 =
    // -4. Any shallower look keeps the swimmer level.
    verticalSpeedAmt = pitch < -55 ? 1 - swimSpeed * std::fabs(pitch / 48) : 0.0f;
  }
  Vec3 v = body()->velocity();
  // Without forward input the vertical speed is zeroed each step, which also stops the pushes
  // added by move() and applyGravity() from piling up.
  v.y = in.moveY > 0.1f ? verticalSpeedAmt : 0.0f;
  body()->setVelocity(v);
}

void FPSRigidBodyWalker::drown() {
  const float now = engine::Time::time();
  if (holdingBreath) {
    const float under = now - diveStartTime;
    // With a breath of 15 s the drowning flag rises after 10 s and damage starts after 15 s, at
    // most one hit per 1.75 s. The flag makes the gasp play once on surfacing; a dive shorter than
    // 10 s ends silently.
    if (under > holdBreathDuration / 1.5f) drowning = true;
    if (under > holdBreathDuration && now > drownStartTime + kDrownTick) {
      drownStartTime = now;
      if (FPSPlayer* p = FPSPlayerComponent.get()) p->ApplyDamage(drownDamage);
    }
    return;
  }
  if (drowning) {
    const FPSPlayer* player = FPSPlayerComponent.get();
    playAtCamera(player ? player->gasp : nullptr, true);
    drowning = false;
  }
}

void FPSRigidBodyWalker::groundCheck() {
  engine::RaycastHit hit;
  // With the default sizes the sphere reaches 0.75 + 0.45 = 1.2 below the centre, against 1.1 for
  // the feet of a standing body, so small gaps still count as ground.
  groundHit_ =
      engine::Physics::sphereCast(transform().position(), capsule->radius() * 0.9f,
                                  -transform().up(), hit, capsuleCastHeight, clipMask, kSolidOnly);
  grounded = groundHit_ || climbing || swimming;
  groundTag_ = groundHit_ && hit.gameObject ? hit.gameObject->tag() : std::string();
  if (grounded && !climbing && !inWater) chooseLandClip(groundTag_);
  if (climbing) chooseLandClip("Dirt");
}

void FPSRigidBodyWalker::chooseLandClip(const std::string& tag) {
  const Footsteps* steps = FootstepsComponent.get();
  if (!steps) return;
  // Unknown or empty tags fall back to dirt. If the chosen clip is not set, the previous landing
  // sound stays.
  engine::AudioClip* clip = steps->dirtLand;
  if (tag == "Water") {
    clip = steps->waterLand;
  } else if (tag == "Wood") {
    clip = steps->woodLand;
  } else if (tag == "Metal") {
    clip = steps->metalLand;
  } else if (tag == "Stone") {
    clip = steps->stoneLand;
  }
  if (clip) landfx = clip;
}

void FPSRigidBodyWalker::slopeCheck() {
  const engine::Transform& t = transform();
  engine::RaycastHit first;
  rayTooSteep = false;
  if (engine::Physics::raycast(t.position(), -t.up(), first, rayCastHeight, clipMask, kSolidOnly)) {
    if (!inWater &&
        engine::angleBetween(first.normal, engine::vec3::up) > static_cast<float>(slopeLimit)) {
      // A second ray one radius ahead, along the last movement direction, tells uphill from
      // downhill. Steep ground that drops away ahead does not count as too steep, so the player
      // can still walk down it.
      const Vec3 ahead = t.position() + engine::normalized(moveDirection) * capsule->radius();
      engine::RaycastHit second;
      if (engine::Physics::raycast(ahead, -t.up(), second, rayCastHeight, clipMask, kSolidOnly)) {
        rayTooSteep = second.point.y >= first.point.y;
      }
    }
  }
  if (Footsteps* steps = FootstepsComponent.get()) steps->materialType = groundTag_;
}

void FPSRigidBodyWalker::move() {
  engine::Rigidbody& rb = *body();
  const float now = engine::Time::time();
  const FPSPlayer* player = FPSPlayerComponent.get();
  const bool restarting = player && player->restarting;
  if (!alive() || restarting) {
    // Releasing the rotation lets physics topple the body, and mouse look is disabled so it no
    // longer steers the view.
    rb.setFreezeRotation(false);
    if (SmoothMouseLook* look = SmoothMouseLookComponent.get()) look->setEnabled(false);
    return;
  }
  const bool supported = grounded || climbing || swimming || now < airTime + kMoveGrace;
  // Once the grace time is over no velocity is corrected, so a falling body keeps its horizontal
  // momentum.
  if (!supported) return;
  // Both the contact and the ray test must agree, so touching a steep side while standing on good
  // ground does not start a slide.
  const bool tooSteep = capsuleTooSteep && rayTooSteep && !climbing && !swimming;
  if (tooSteep) {
    rb.addForce({0, -2, 0}, engine::ForceMode::VelocityChange);
    return;
  }
  const float factor =
      speed * speedAmtX * speedAmtY * crouchSpeedAmt * proneSpeedAmt * zoomSpeedAmt;
  moveDirection = rb.rotation() *
                  Vec3(inputXSmoothed * limitStrafeSpeed, 0, inputYSmoothed * limitStrafeSpeed) *
                  factor;
  const float maxChange = static_cast<float>(maxVelocityChange);
  // Pushes by the difference between wanted and present velocity, so zero input brakes the body.
  // With a cap of 5, reversing from 6 to -6 takes three steps: 1, -4, -6. The vertical part is
  // cleared to leave jumps and gravity alone.
  velocityChange = moveDirection - velocity;
  velocityChange.x = clampAbs(velocityChange.x, maxChange);
  velocityChange.z = clampAbs(velocityChange.z, maxChange);
  velocityChange.y = 0;
  if (climbing) {
    const InputControl& in = *InputComponent;
    if (in.moveY > 0.1f) {
      velocityChange.y = verticalSpeedAmt;
    } else if (in.jumpHold) {
      velocityChange.y = 0.75f * climbSpeed;
      // Makes update() see the climber as moving although no direction is pressed; walkInput()
      // overwrites it in the next step.
      inputY = 1;
    } else if (in.crouchHold) {
      velocityChange.y = -0.75f * climbSpeed;
      inputY = -1;
    }
  }
  rb.addForce(velocityChange, engine::ForceMode::VelocityChange);
}

void FPSRigidBodyWalker::applyGravity(float step) {
  engine::Rigidbody& rb = *body();
  const float now = engine::Time::time();
  rb.setUseGravity(!(climbing || swimming));
  if (!climbing && !swimming) {
    // Scaled by mass so that heavy and light bodies fall alike. It comes on top of the engine's
    // own gravity, which is switched on just above.
    rb.addForce({0, -static_cast<float>(gravity) * rb.mass(), 0}, engine::ForceMode::Force);
    return;
  }
  if (!swimming) return;
  const InputControl& in = *InputComponent;
  if (now > swimStartTime + 0.2f) {
    const float rate = 4 * step;
    if (in.jumpHold && belowWater) {
      // At 4 per second, reaching the rising speed of 3 from rest takes 0.75 s. With no button
      // held under water the swimmer slowly sinks at 0.2.
      swimmingVerticalSpeed = engine::mathf::moveTowards(swimmingVerticalSpeed, 3, rate);
      if (holdingBreath) canWaterJump = false;
    } else if (in.crouchHold) {
      swimmingVerticalSpeed = engine::mathf::moveTowards(swimmingVerticalSpeed, -3, rate);
    } else if (belowWater) {
      swimmingVerticalSpeed = engine::mathf::moveTowards(swimmingVerticalSpeed, -0.2f, rate);
    } else {
      swimmingVerticalSpeed = 0;
    }
    // The leap out of the water is allowed again only at the surface with the jump button
    // released.
    if (!belowWater && !in.jumpHold) canWaterJump = true;
    rb.addForce({0, swimmingVerticalSpeed, 0}, engine::ForceMode::VelocityChange);
  }
  if (now < swimStartTime + 0.2f && now < landStartTime + 0.3f && groundHit_) {
    rb.addForce({0, -6, 0}, engine::ForceMode::VelocityChange);
  }
}

void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
  // A multiplier of zero or less turns fall damage off. Otherwise damage grows linearly: a fall of
  // 8 with a multiplier of 2 costs 16.
  if (fallDamageMultiplier <= 0) return;
  if (FPSPlayer* p = FPSPlayerComponent.get()) p->ApplyDamage(fallDamageMultiplier * fallDistance);
}

// ---------------------------------------------------------------- contacts

void FPSRigidBodyWalker::onCollisionStay(const engine::Collision& collision) {
  const engine::CapsuleCollider* cap = capsule.get();
  if (!cap || !collision.gameObject) return;
  const engine::Transform& t = transform();
  const float bottom = t.position().y - cap->height() * 0.5f;
  // The centre of the capsule's lower sphere: steep contacts well below it mean steep ground.
  const float reference = bottom + cap->radius();
  bool low = false;
  for (const engine::ContactPoint& c : collision.contacts) {
    // Contacts above the lower sphere's centre are walls or ceilings here: they neither lower
    // lowpos nor attach the body to a platform.
    if (c.point.y >= bottom + cap->radius()) continue;
    lowpos = low ? std::min(lowpos, c.point.y) : c.point.y;
    low = true;
    // Becoming a child of the platform carries the player along with it. parentState keeps this to
    // one attachment until the platform is left.
    if (collision.gameObject->layer() == layers::kMovingPlatform && !parentState &&
        engine::angleBetween(c.normal, engine::vec3::up) <= kPlatformNormal) {
      transform().setParent(&collision.gameObject->transform());
      parentState = true;
    }
  }
  for (const engine::ContactPoint& c : collision.contacts) {
    if (inWater ||
        engine::angleBetween(c.normal, engine::vec3::up) <= static_cast<float>(slopeLimit)) {
      continue;
    }
    // With radius 0.5 the mark lies 0.3 above the capsule's bottom: a lowest contact at 0.25
    // counts as steep ground, one at 0.4 does not.
    capsuleTooSteep = lowpos < reference - 0.2f;
  }
}

void FPSRigidBodyWalker::onCollisionExit(const engine::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != layers::kMovingPlatform) return;
  const WorldRecenter* recenter = WorldRecenterComponent.get();
  engine::GameObject* root = mainObj.get();
  // The player returns under mainObj only when a recenter component exists and keeps the prefab
  // root; otherwise it is left without a parent. Clearing parentState lets the next platform
  // attach.
  if (recenter && !recenter->removePrefabRoot && root) {
    transform().setParent(&root->transform());
  } else {
    transform().setParent(nullptr);
  }
  parentState = false;
  capsuleTooSteep = false;
  inWater = false;
  lowpos = transform().position().y;
}
