// The weapon's start, drawing and per-frame logic: muzzle fade, the trigger and its fire modes.
#include "player/weapon_behavior.h"

#include "game/sound_rule.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "player/ammo_text.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/player_weapons.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_clips.h"
#include "player/weapon_effects.h"

namespace {

const engine::Name kFire("Fire");
const engine::Name kReload("Reload");
const engine::Name kReady("Ready");
const engine::Name kNeutral("Neutral");
const engine::Name kRifleSprinting("RifleSprinting");
const engine::Name kPistolSprinting("PistolSprinting");
// These names must match the ones registered in describe(), because routines are started and
// stopped by name.
const engine::Name kFireOneShot("FireOneShot");
const engine::Name kSpawnShell("SpawnShell");
// The same text as the clip name kReload, but this one names the routine.
const engine::Name kReloadRoutine("Reload");

}  // namespace

void WeaponBehavior::describe(engine::Methods<WeaponBehavior>& m) {
  m.message("Fire", &WeaponBehavior::Fire);
  m.routine("FireOneShot", &WeaponBehavior::FireOneShot);
  m.routine("Reload", &WeaponBehavior::Reload);
  m.routine("SpawnShell", &WeaponBehavior::SpawnShell);
}

// ---------------------------------------------------------------- references

engine::Transform* WeaponBehavior::mainCamTransform() {
  // The camera found once is reused, and the main camera is looked up again only when that
  // reference is empty.
  if (engine::GameObject* cam = mainCam_.get()) return &cam->transform();
  if (engine::Camera* cam = engine::Camera::main()) {
    mainCam_ = &cam->gameObject();
    return &cam->transform();
  }
  return nullptr;
}

// Runs at awake and again on every enabling, so objects that appeared in between are picked up.
// The order matters: the player object yields FPSPlayer, which yields the inventory, effects and
// mouse look, and only what is still empty afterwards is searched for through the parents and the
// camera.
void WeaponBehavior::resolveReferences() {
  if (!weaponObj) {
    if (engine::Transform* parent = transform().parent()) weaponObj = &parent->gameObject();
  }
  engine::GameObject* player = playerObj.get();
  if (player) {
    FPSPlayerComponent = player->getComponent<FPSPlayer>();
    FPSWalkerComponent = player->getComponent<FPSRigidBodyWalker>();
    IronsightsComponent = player->getComponent<Ironsights>();
    InputComponent = player->getComponent<InputControl>();
    capsule = player->getComponent<engine::CapsuleCollider>();
  }
  if (FPSPlayer* p = FPSPlayerComponent.get()) {
    PlayerWeaponsComponent = p->PlayerWeaponsComponent;
    WeaponEffectsComponent = p->WeaponEffectsComponent;
    MouseLookComponent = p->MouseLookComponent;
  }
  // The rig is this weapon's parent or one of its parents (under the sway pivot).
  if (!PlayerWeaponsComponent) PlayerWeaponsComponent = getComponentInParent<PlayerWeapons>();
  PlayerWeapons* inventory = PlayerWeaponsComponent.get();
  if (!WeaponEffectsComponent && inventory) {
    WeaponEffectsComponent = inventory->getComponent<WeaponEffects>();
  }
  // As a fallback the mouse look is expected on the direct parent of the main camera.
  if (!MouseLookComponent) {
    if (engine::Transform* cam = mainCamTransform(); cam && cam->parent()) {
      MouseLookComponent = cam->parent()->gameObject().getComponent<SmoothMouseLook>();
    }
  }
  if (inventory) {
    std::vector<engine::AudioSource*> sources = inventory->getComponents<engine::AudioSource>();
    if (!sources.empty()) firefx = sources[0];
    if (sources.size() > 1) otherfx = sources[1];
    if (engine::GameObject* readout = inventory->ammoGuiObjInstance.get()) {
      ammoGuiObj = readout;
      AmmoText1 = readout->getComponent<AmmoText>();
      // Emptied first, since this method runs repeatedly and the list would otherwise collect the
      // same texts again.
      AmmoText2.clear();
      for (AmmoText* t : readout->getComponentsInChildren<AmmoText>(true))
        AmmoText2.emplace_back(t);
    }
  }
}

// ---------------------------------------------------------------- start and drawing

void WeaponBehavior::setUpGun() {
  if (engine::GameObject* flash = muzzleFlash.get()) {
    if (auto* r = flash->getComponent<engine::MeshRenderer>()) {
      r->setEnabled(false);
      const engine::Color tint = r->material()->getColor("_TintColor");
      // The colour comes from the material but the alpha stays this weapon's own, because
      // fadeMuzzle() counts that alpha down.
      muzzleFlashColor = {tint.r, tint.g, tint.b, muzzleFlashColor.a};
    }
  }
  if (engine::GameObject* lightObj = muzzleLightObj.get()) {
    if (auto* light = lightObj->getComponent<engine::Light>()) light->setEnabled(false);
  }
  bulletsLeft = engine::mathf::clamp(bulletsLeft, 0, bulletsPerClip);
}

void WeaponBehavior::setClipSpeeds() {
  engine::Animation* own = weapon_clips::of(&gameObject());
  // A negative speed plays the clip backwards, toward the start where sprintClipTime() reads 0.
  weapon_clips::setSpeed(own, kRifleSprinting, -1.5f);
  if (PistolSprintAnim) weapon_clips::setSpeed(own, kPistolSprinting, -1.5f);
  engine::Animation* model = weapon_clips::of(weaponMesh.get());
  weapon_clips::setSpeed(model, kFire, fireAnimSpeed);
  weapon_clips::setSpeed(model, kReload, reloadAnimSpeed);
  weapon_clips::setSpeed(model, kReady, readyAnimSpeed);
  if (!wholeMagazineReload()) weapon_clips::setSpeed(model, kNeutral, 1.5f);
}

void WeaponBehavior::awake() {
  resolveReferences();
  if (unarmed) {
    canZoom = false;
    return;
  }
  if (isGun()) {
    setUpGun();
  } else {
    // A melee weapon gets a full magazine because Fire() refuses every weapon with fewer than one
    // round.
    bulletsLeft = bulletsPerClip;
  }
  // These rates are alpha per second: from full alpha a flash lasts 0.5 s for pellets, about 0.29
  // s for single-shot and about 0.15 s for the rest.
  if (projectileCount > 1) {
    muzzleFlashReduction = 2;
  } else {
    muzzleFlashReduction = semiAuto ? 3.5f : 6.5f;
  }
  liquidMask = bulletMask & ~(1 << kWaterPassLayer);
  // A time before the game's start lets the very first shot pass the rate check: with a fireRate
  // of 0.097 the wait ended at -0.903.
  shootStartTime = -1;
  shotSpreadAmt = shotSpread;
  gunAngles = gunAnglesTarget;
  transform().setLocalEulerAngles(gunAnglesTarget);
  setClipSpeeds();
  ammo = engine::mathf::clamp(ammo, 0, maxAmmo);
  // The defaults of 50 per step and 30 per magazine clamp to 30, which makes wholeMagazineReload()
  // true from here on.
  bulletsToReload = engine::mathf::clamp(bulletsToReload, 0, bulletsPerClip);
  if (!isGun()) canZoom = false;
}

void WeaponBehavior::onEnable() {
  resolveReferences();
  // The drawing effects belong to a weapon change. A weapon enabled within the first 2 s of a
  // level, or while the inventory is not switching, only has its references refreshed.
  if (unarmed || engine::Time::timeSinceLevelLoad() <= kSwitchFreeze || !switching()) return;
  // A reload left over from before must not go on, nor may the sights still read as reloading.
  stopRoutine(kReloadRoutine);
  setSightsReloading(false);
  playOther(readySnd, 1, engine::Time::timeScale());
  // readyTime counts from this moment: with 0.6 s, a weapon drawn at 10 s can fire from about 10.6
  // s.
  startTime = engine::Time::time() - engine::Time::deltaTime();
  gunAngles = gunAnglesTarget;
  engine::Animation* model = weapon_clips::of(weaponMesh.get());
  weapon_clips::crossFade(model, kReady, readyAnimSpeed, 0.35f);
}

// ---------------------------------------------------------------- shared reads

bool WeaponBehavior::sightsReloading() const {
  const Ironsights* sights = IronsightsComponent.get();
  return sights && sights->reloading;
}

void WeaponBehavior::setSightsReloading(bool on) const {
  if (Ironsights* sights = IronsightsComponent.get()) sights->reloading = on;
}

bool WeaponBehavior::switching() const {
  const PlayerWeapons* inventory = PlayerWeaponsComponent.get();
  return inventory && inventory->switching;
}

bool WeaponBehavior::triggerHeld() const {
  const InputControl* input = InputComponent.get();
  return input && input->fireHold;
}

float WeaponBehavior::playerHealth() const {
  const FPSPlayer* player = FPSPlayerComponent.get();
  // Without a player the weapon counts as held by someone healthy, so update() keeps running its
  // trigger logic.
  return player ? player->hitPoints : 100.0f;
}

bool WeaponBehavior::zoomed() const {
  const FPSPlayer* player = FPSPlayerComponent.get();
  return player && player->zoomed;
}

// Does nothing without a source or clip, or with effects switched off. The pitch is set on the
// source itself, so it also affects what that source is already playing.
void WeaponBehavior::playOther(engine::AudioClip* clip, float volume, float pitch) {
  engine::AudioSource* source = otherfx.get();
  if (!source || !clip || !SoundRule::effectsOn()) return;
  source->pitch = pitch;
  source->playOneShot(clip, volume);
}

const char* WeaponBehavior::sprintClipName() const {
  return PistolSprintAnim ? "PistolSprinting" : "RifleSprinting";
}

engine::AnimationState* WeaponBehavior::sprintClip() const {
  return weapon_clips::state(weapon_clips::of(&gameObject()),
                             PistolSprintAnim ? kPistolSprinting : kRifleSprinting);
}

float WeaponBehavior::sprintClipTime() const {
  const engine::AnimationState* s = sprintClip();
  // With no clip the result is 0, which burst() reads as fully raised.
  return s ? s->normalizedTime() : 0.0f;
}

// ---------------------------------------------------------------- every frame

void WeaponBehavior::update() {
  const float scale = engine::Time::timeScale();
  if (scale <= 0) return;
  // The pitch follows the time scale so that slow motion slows the sounds too. It is rewritten
  // every running frame, so a pitch set by playOther() lasts only until the next update.
  if (engine::AudioSource* f = firefx.get()) f->pitch = scale;
  if (engine::AudioSource* o = otherfx.get()) o->pitch = scale;
  const float dt = engine::Time::deltaTime();
  // trigger() runs before burst() so that a press can fire the first round of a burst in the same
  // frame. When the player is dead all of this stops, while the gun angles below still ease to
  // their target.
  if (!unarmed && playerHealth() > 0) {
    fadeMuzzle(dt);
    manualReload();
    trigger();
    burst();
    // A shot string ends the "shooting" state (soldiers' hearing, the inventory) after 0.4 s.
    if (engine::Time::time() > shootStartTime + 0.4f) shooting = false;
  }
  if (!unarmed) smoothGunAngles(dt);
}

void WeaponBehavior::fadeMuzzle(float dt) {
  if (engine::GameObject* flash = muzzleFlash.get()) {
    auto* r = flash->getComponent<engine::MeshRenderer>();
    if (r && r->enabled()) {
      // The flash is switched off on the frame after its alpha reaches zero, not on the frame that
      // brings it there.
      if (muzzleFlashColor.a <= 0) {
        r->setEnabled(false);
      } else {
        muzzleFlashColor.a -= muzzleFlashReduction * dt;
        r->material()->setColor("_TintColor", muzzleFlashColor);
      }
    }
  }
  engine::GameObject* lightObj = muzzleLightObj.get();
  auto* light = lightObj ? lightObj->getComponent<engine::Light>() : nullptr;
  if (!light || !light->enabled()) return;
  if (light->intensity <= 0) {
    light->setEnabled(false);
  } else if (engine::Time::time() > shootStartTime + muzzleLightDelay) {
    light->intensity -= muzzleLightReduction * dt;
  }
}

void WeaponBehavior::manualReload() {
  const InputControl* input = InputComponent.get();
  // A reload on request needs reserve rounds, room in the magazine, a released trigger and a
  // finished firing interval, and it never restarts one that is already running.
  if (!input || !input->reloadPress || sightsReloading() || ammo <= 0 ||
      bulletsLeft >= bulletsPerClip || engine::Time::time() <= shootStartTime + fireRate ||
      input->fireHold) {
    return;
  }
  sprintReloadState = true;
  startRoutine(kReloadRoutine);
}

// Turns the held trigger into shots by mode. Automatic fire tries every frame and leaves the rate
// to Fire(), single-shot tries once per press, and burst mode only raises burstState and lets
// burst() do the firing.
void WeaponBehavior::trigger() {
  const bool held = triggerHeld();
  // The aim ray holds the trigger for as long as an enemy is in view. Counted as one press, a
  // single-shot gun would fire once per sighting (or never, when that press fell in a moment it
  // could not fire) and the fire button could not press it again; each frame of it is a press.
  const InputControl* input = InputComponent.get();
  if (held && input && !input->fireButtonHeld()) {
    semiState = false;
    if (!burstState) burstHold = false;
  }
  if (!held || waterFireState) {
    semiState = false;
    burstHold = false;
    return;
  }
  if (!semiAuto) {
    if (!burstFire) {
      Fire();
    } else if (!burstState && !burstHold) {
      burstState = true;
      // Blocks another burst until the trigger is released, or until the aim ray's branch above
      // clears it.
      if (burstShotsFired < burstShots) burstHold = true;
    }
  } else if (!semiState) {
    // The call must come before semiState is set, since Fire() refuses a single-shot gun whose
    // press is already used. The press is spent even if Fire() refuses for another reason.
    Fire();
    semiState = true;
  }
}

// Carries a started burst to its end, even if the trigger is released early. Lowering the gun,
// reloading, switching or drawing cuts it short and discards the rounds still due.
void WeaponBehavior::burst() {
  if (!burstState) return;
  const float now = engine::Time::time();
  if (!canShoot || sightsReloading() || switching() || sprintClipTime() > 0.35f ||
      now < startTime + readyTime) {
    burstState = false;
    burstShotsFired = 0;
  } else if (burstShotsFired < burstShots) {
    // Called every frame; the rate check in Fire() spaces the rounds, so three at 0.097 s take
    // about 0.19 s from first to last.
    Fire();
  } else if (!triggerHeld()) {
    // A finished burst stays open until the trigger is released, so holding it does not chain
    // bursts.
    burstState = false;
    burstShotsFired = 0;
  }
}

// gunAngleVel carries each axis's speed into the next frame, which keeps the motion smooth when
// the target changes midway.
void WeaponBehavior::smoothGunAngles(float dt) {
  using engine::mathf::smoothDamp;
  gunAngles.x = smoothDamp(gunAngles.x, gunAnglesTarget.x, gunAngleVel.x, 0.14f, dt);
  gunAngles.y = smoothDamp(gunAngles.y, gunAnglesTarget.y, gunAngleVel.y, 0.14f, dt);
  gunAngles.z = smoothDamp(gunAngles.z, gunAnglesTarget.z, gunAngleVel.z, 0.14f, dt);
  transform().setLocalEulerAngles(gunAngles);
}

// ---------------------------------------------------------------- a shot

bool WeaponBehavior::fireRefusedByReload() const {
  if (!sightsReloading()) return false;
  // A whole-magazine reload blocks shots for its full length.
  if (wholeMagazineReload()) return true;
  // A shell reload lets a shot through once enough shells are in and the last step is done.
  return bulletsLeft < 2 * bulletsToReload || engine::Time::time() <= reloadEndTime + reloadTime;
}

// Decides whether a shot may happen now and, if so, starts the FireOneShot routine. Each refusal
// returns before any shot state changes, so callers may simply try again every frame.
void WeaponBehavior::Fire() {
  engine::log("进入Fire方法");
  const float now = engine::Time::time();
  if (bulletsLeft < 1 || (semiAuto && semiState) || lastReload || now < shootStartTime + fireRate) {
    return;
  }
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (walker && walker->holdingBreath && (!fireableUnderwater || walker->lowerGunForSwim)) {
    // The dry click sounds once and then waits until cantFireState is raised again, so holding the
    // trigger under water does not repeat it.
    if (cantFireState) {
      playOther(noammoSnd, 1, 1);
      cantFireState = false;
    }
    return;
  }
  if (fireRefusedByReload()) return;
  if (!canShoot || switching()) return;
  recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
  if (!wholeMagazineReload()) bulletsReloaded = 0;
  // Two waits must both be over: the one after sprinting and the one after drawing. A rifle raised
  // again at 12 s fires only after 12.4 s.
  if (now <= recoveryTime + recoveryTimeAmt || now <= startTime + readyTime) return;
  startRoutine(kFireOneShot);
  // A shell reload that was allowed to be interrupted ends here. Routine, sights flag and sound go
  // together, or the sights would still read as reloading.
  stopRoutine(kReloadRoutine);
  setSightsReloading(false);
  dropOtherClip();
  // Melee weapons skip the flash, the spent case and the count of shots in this string.
  if (isGun()) {
    MuzzFlash();
    startRoutine(kSpawnShell);
    ++bulletsJustFired;
  }
  // Set back by a twentieth of a frame, about 0.8 ms at 60 frames per second, so the next shot
  // comes due slightly earlier than a full fireRate from now.
  shootStartTime = now - engine::Time::deltaTime() / 20;
  shooting = true;
}
