// The weapon's physics-step logic: the read-outs, readiness after sprinting and climbing, the
// dry-fire click, the fire-mode switch, barrel smoke and the sprint pose.
#include "platform/anim/animation.h"
#include "platform/core/time.h"
#include "platform/render/particle_emitter.h"
#include "player/ammo_text.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/joystick_event.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"

namespace {
// Routine that fixedUpdate stops by name on each armed step in which the player lives and the
// walker's canRun is set.
const engine::Name kSpawnShell("SpawnShell");
}  // namespace

void WeaponBehavior::fixedUpdate() {
  const float step = engine::Time::deltaTime();
  // A paused or zero-length step changes nothing, so the latches and animation state below survive
  // a pause as they were.
  if (engine::Time::timeScale() <= 0 || step <= 0) return;
  if (const FPSRigidBodyWalker* walker = FPSWalkerComponent.get()) {
    horizontal = walker->inputX;
    vertical = walker->inputY;
  }
  // Written before the unarmed test, so the numbers stay current even when the rest of the step is
  // skipped.
  writeReadouts();
  if (unarmed) return;
  if (playerHealth() >= 1) {
    const float now = engine::Time::time();
    // True until the last reload's duration has run out: a start of 12 s and a length of 2 s keep
    // it true until 14 s.
    lastReload = now < reloadLastStartTime + reloadLastTime;
    // A reload undone by a sprint before its halfway point ends the step.
    if (!reloadControl()) return;
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (walker && walker->canRun) stopRoutine(kSpawnShell);
    // The order matters: readiness settles canShoot, which dryFire, fireModeSwitch and
    // sprintAnimation then read in the same step.
    readiness();
    dryFire();
    fireModeSwitch();
    barrelSmoke();
    // Cleared after barrelSmoke has read the count, which leaves smoke a window from 0.25 s to
    // 0.75 s after shootStartTime in which to start.
    if (now > shootStartTime + 0.75f) bulletsJustFired = 0;
  }
  // Outside the health test, so the pose still follows the walker when the player is dead.
  sprintAnimation();
}

void WeaponBehavior::writeReadouts() {
  // The inventory makes the read-out when it starts, after the first weapon woke.
  if (!AmmoText1) resolveReferences();
  if (AmmoText* first = AmmoText1.get()) {
    first->ammoGui = bulletsLeft;
    first->ammoGui2 = ammo;
  }
  if (AmmoText2.size() > 1) {
    if (AmmoText* second = AmmoText2[1].get()) {
      second->ammoGui = bulletsLeft;
      second->ammoGui2 = ammo;
    }
  }
}

// Brings the weapon back to ready. recoveryTime is stamped only on the change from lowered to
// ready, so calling this every step doesn't keep restarting the recovery.
void WeaponBehavior::raise() {
  if (!sprintState) {
    recoveryTime = engine::Time::time();
    sprintState = true;
  }
  canShoot = true;
}

// Settles canShoot and sprintState from the walker, first match wins: weapon hidden, then
// sprinting or prone, then everything else. sprintState is false while the weapon is lowered and
// true once it is ready.
void WeaponBehavior::readiness() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  Ironsights* sights = IronsightsComponent.get();
  if (!walker) return;
  if (walker->hideWeapon) {
    if (walker->lowerGunForClimb) {
      if (sights) sights->climbMove = isGun() ? -0.4f : -1.4f;
      canShoot = false;
      sprintState = false;
    } else {
      raise();
    }
    return;
  }
  if (sights) sights->climbMove = 0;
  const bool airborneJump = walker->jumping && !walker->grounded;
  if ((walker->sprintActive || walker->prone) && !sightsReloading() && !walker->crouched &&
      !(zoomed() && isGun()) && !walker->cancelSprint && !airborneJump &&
      walker->fallingDistance <= 0.75f) {
    // Sideways input alone lowers the weapon only when prone; a sprinting player needs forward or
    // backward input as well.
    if (vertical != 0 || (horizontal != 0 && walker->prone)) {
      sprintState = false;
      canShoot = false;
    } else {
      raise();
    }
    return;
  }
  // Same stamp as raise(), written out here because canShoot must not be set unconditionally on
  // this path.
  if (!sprintState) {
    recoveryTime = engine::Time::time();
    sprintState = true;
  }
  // While the stick is pushed the listener decides; at rest the weapon comes up.
  if (JoystickEvent::joystickended) canShoot = true;
  sprintReloadState = false;
}

// Clicks once per trigger pull: cantFireState is spent by the click and armed again only when the
// trigger is released. Both the magazine and the reserve must be empty.
void WeaponBehavior::dryFire() {
  if (!triggerHeld()) {
    cantFireState = true;
    waterFireState = false;
    return;
  }
  if (cantFireState && canShoot && bulletsLeft < 1 && ammo < 1 && sprintClipTime() < 0.35f) {
    playOther(noammoSnd, 1, 1);
    shooting = false;
    cantFireState = false;
  }
}

void WeaponBehavior::fireModeSwitch() {
  const InputControl* input = InputComponent.get();
  const bool pressed = input && (input->fireModePress || input->xboxDpadUpPress);
  if (!pressed) {
    fireModeState = true;
    return;
  }
  // Returning here leaves fireModeState armed, so a button still held when the weapon becomes
  // ready switches the mode then. After a switch the latch stays spent until release.
  if (!fireModeState || !canShoot || sightsReloading() || sprintClipTime() >= 0.35f) return;
  burstState = false;
  burstShotsFired = 0;
  if (fireModeSelectable) {
    const bool pellets = projectileCount > 1;
    // With burstAndAuto the cycle is semi, burst, auto, then semi again; without it the button
    // toggles semiAuto. Going from burst to auto leaves muzzleFlashReduction alone, since both use
    // the value set on leaving semi.
    if (!semiAuto) {
      if (burstFire && burstAndAuto) {
        burstFire = false;
      } else {
        semiAuto = true;
        burstFire = false;
        muzzleFlashReduction = pellets ? 2 : 3.5f;
      }
    } else {
      semiAuto = false;
      muzzleFlashReduction = pellets ? 2 : 6.5f;
      if (burstAndAuto) burstFire = true;
    }
    playOther(noammoSnd, 1, 1);
  }
  fireModeState = false;
}

void WeaponBehavior::barrelSmoke() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  engine::GameObject* pos = barrelSmokePos.get();
  if (!useBarrelSmoke || !pos || (walker && walker->holdingBreath)) return;
  engine::ParticleEmitter* smoke = barrelSmokeParticles.get();
  const float now = engine::Time::time();
  if (!emitBarrelSmoke) {
    if (now > shootStartTime + 0.25f && bulletsJustFired >= barrelSmokeShots && smoke) {
      emitBarrelSmoke = true;
      barrelSmokeTime = now;
    }
    return;
  }
  if (now > barrelSmokeTime + 0.5f) {
    emitBarrelSmoke = false;
    return;
  }
  // Holding the trigger suppresses the smoke but doesn't extend its half second; during a reload
  // the trigger is ignored.
  if (triggerHeld() && !sightsReloading()) return;
  if (smoke) {
    smoke->transform().setPosition(pos->transform().position());
    smoke->emit();
  }
}

// Uses one clip for both directions, forwards to lower the weapon and backwards to raise it.
// sprintAnimState remembers the last direction, so the cross-fade and sprintSwitchTime are set
// only on a change.
void WeaponBehavior::sprintAnimation() {
  engine::AnimationState* clip = sprintClip();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  PlayerWeapons* inventory = PlayerWeaponsComponent.get();
  if (!walker) return;
  const bool risingFromProne = walker->midPos < walker->standingCamHeight && walker->proneRisen;
  const bool lower = !canShoot && !walker->hideWeapon && !walker->crouched && !risingFromProne &&
                     !sightsReloading() && !walker->cancelSprint && walker->moving;
  const float speed = PistolSprintAnim ? 4.0f : 2.0f;
  engine::Animation* own = getComponent<engine::Animation>();
  if (lower && !sprintAnimState) {
    if (inventory) inventory->sprintSwitchTime = engine::Time::time();
    if (clip && own) {
      // A clip played backwards can stand before its start; pulling it to 0 makes the lowering
      // show at once. The raising branch does the same at 1.
      if (clip->normalizedTime() < 0) clip->setNormalizedTime(0);
      clip->speed = speed;
      own->crossFade(clip->id(), 0.35f);
    }
    sprintAnimState = true;
  } else if (!lower && sprintAnimState) {
    if (inventory) inventory->sprintSwitchTime = engine::Time::time();
    if (clip && own) {
      if (clip->normalizedTime() > 1) clip->setNormalizedTime(1);
      clip->speed = -speed;
      own->crossFade(clip->id(), 0.35f);
    }
    sprintAnimState = false;
  } else if (!lower && clip && clip->speed > 0) {
    // Drawn while the walker still said it runs (its first step at a level's start): the
    // weapon came up lowered with nothing left to raise it.
    clip->speed = -speed;
  }
}
