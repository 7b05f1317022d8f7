/*
 * Keeps the weapon slots and moves the player between them. update turns input into a slot number,
 * startSelect starts the SelectWeapon routine, and that routine lowers the old weapon, activates
 * the new one and points the sights, the player and the camera kick at it. DropWeapon gives up a
 * slot and throws its pickup; the replacement comes either from a selection it starts itself or
 * from the dropWeapon flag, which handleInput treats as input. switchTime holds off further input
 * after a switch. start has to run first, because it fills the references the other steps read.
 */
#include "player/player_weapons.h"

#include "game/sound_rule.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "player/camera_kick.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/weapon_behavior.h"
#include "player/weapon_clips.h"

namespace {

const engine::Name kReload("Reload");
const engine::Name kNeutral("Neutral");
const engine::Name kCameraSwitch("CameraSwitch");
const engine::Name kSelectWeapon("SelectWeapon");

constexpr float kInstantFade = 0.00025f;  // s: the sprint clip jumps rather than blends

}  // namespace

void PlayerWeapons::describe(engine::Methods<PlayerWeapons>& m) {
  m.routine("SelectWeapon", &PlayerWeapons::SelectWeapon);
  m.message("DropWeapon", &PlayerWeapons::DropWeapon);
  m.message("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons);
}

// ---------------------------------------------------------------- slots

WeaponBehavior* PlayerWeapons::weaponAt(int slot) const {
  if (slot < 0 || slot >= slotCount()) return nullptr;
  engine::GameObject* go = weaponOrder[static_cast<std::size_t>(slot)].get();
  return go ? go->getComponent<WeaponBehavior>() : nullptr;
}

bool PlayerWeapons::owned(int slot) const {
  const WeaponBehavior* w = weaponAt(slot);
  return w && w->haveWeapon;
}

void PlayerWeapons::UpdateTotalWeapons() {
  totalWeapons = 0;
  // Starts at 1 because slot 0, the empty hands, is not a weapon to count.
  for (int i = 1; i < slotCount(); ++i) {
    const WeaponBehavior* w = weaponAt(i);
    if (w && w->haveWeapon && w->addsToTotalWeaps) ++totalWeapons;
  }
}

int PlayerWeapons::nextSlot() const {
  // Searches from the current slot to the end, then wraps to the beginning. With five slots,
  // current 3 and only 1 and 3 owned, the first pass rejects 3 and 4 and the second returns 1. The
  // second pass may stop short of the last slot, which is either the current weapon or already
  // tried.
  const int last = slotCount() - 1;
  auto eligible = [&](int i) {
    return owned(i) && i != currentWeapon && !(dropWeapon && i == backupWeapon);
  };
  if (currentWeapon < last) {
    for (int i = currentWeapon; i <= last; ++i) {
      engine::log(engine::str("currentWeapon:", currentWeapon));
      if (eligible(i)) {
        engine::log(engine::str("one:", i));
        return i;
      }
    }
  }
  for (int i = 0; i < last; ++i) {
    if (eligible(i)) {
      engine::log(engine::str("n:", i));
      return i;
    }
  }
  return -1;
}

int PlayerWeapons::previousSlot() const {
  // Walks down from the current slot, then wraps from the top. With 1, 2 and 4 owned and 1
  // current, slot 0 fails and the second loop returns 4.
  for (int i = currentWeapon - 1; i >= 0; --i) {
    if (owned(i)) return i;
  }
  for (int i = slotCount() - 1; i > currentWeapon; --i) {
    if (owned(i)) return i;
  }
  return -1;
}

// ---------------------------------------------------------------- start

engine::Transform* PlayerWeapons::mainCamTransform() {
  // The main camera is looked up only when the remembered object is gone or not yet set. The
  // result is null without a main camera, so callers have to check it.
  if (engine::GameObject* cam = mainCam_.get()) return &cam->transform();
  if (engine::Camera* cam = engine::Camera::main()) {
    mainCam_ = &cam->gameObject();
    return &cam->transform();
  }
  return nullptr;
}

void PlayerWeapons::resolveReferences() {
  if (!weaponObj) weaponObj = &gameObject();
  if (engine::GameObject* player = playerObj.get()) {
    InputComponent = player->getComponent<InputControl>();
    FPSWalkerComponent = player->getComponent<FPSRigidBodyWalker>();
    FPSPlayerComponent = player->getComponent<FPSPlayer>();
    IronsightsComponent = player->getComponent<Ironsights>();
  } else {
    engine::logWarning("PlayerWeapons: no player object");
  }
  if (engine::Transform* cam = mainCamTransform()) {
    CameraKickComponent = cam->gameObject().getComponent<CameraKick>();
  }
}

void PlayerWeapons::start() {
  // Must come before the selection below, whose routine reads the walker, sights and camera kick
  // through these references.
  resolveReferences();
  // Read as the shop left it; the battle's guns come from the objects the controller activates.
  (void)engine::PlayerPrefs::getInt("selectedGun");
  CurrentWeaponBehaviorComponent = weaponAt(firstWeapon);
  if (ammoGuiObj) {
    ammoGuiObjInstance =
        gameObject().engine().instantiate(ammoGuiObj, engine::vec3::zero, transform().rotation());
  }
  for (int i = 0; i < slotCount(); ++i) {
    if (WeaponBehavior* w = weaponAt(i)) w->weaponNumber = i;
  }
  // Slot 0 is the fallback because SelectWeapon accepts it without ownership.
  if (owned(firstWeapon)) {
    startSelect(firstWeapon);
    engine::log(engine::str("fff firstWeapon=", firstWeapon));
  } else {
    startSelect(0);
  }
  // Has to precede UpdateTotalWeapons, or an owned backup weapon would still be counted.
  if (WeaponBehavior* backup = weaponAt(backupWeapon)) {
    backup->droppable = false;
    backup->addsToTotalWeaps = false;
  }
  UpdateTotalWeapons();
}

void PlayerWeapons::startSelect(int index) {
  // Starts the routine by name, so the name must match the one describe registers.
  startRoutine(kSelectWeapon, index);
}

// ---------------------------------------------------------------- every frame

bool PlayerWeapons::inputBlocked() const {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const FPSPlayer* player = FPSPlayerComponent.get();
  const WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
  // A dead player does not count as shooting here, so a trigger held at death cannot hold back the
  // death drop in handleInput. A missing player counts as alive.
  const bool alive = !player || player->hitPoints >= 1;
  return engine::Time::timeSinceLevelLoad() < kStartFreeze ||
         (walker && !walker->grounded && walker->sprintActive) || switching ||
         (current && current->shooting && alive) || (walker && walker->holdingObject) ||
         sprintSwitching;
}

void PlayerWeapons::handleInput() {
  const InputControl* input = InputComponent.get();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const FPSPlayer* player = FPSPlayerComponent.get();
  WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
  if (!input) return;
  // DropWeapon tests none of these conditions itself, so a drop that is not allowed has to be
  // refused here.
  if ((input->dropPress || input->xboxDpadDownPress) && currentWeapon != 0 &&
      !(walker && walker->sprintActive) && current && current->droppable &&
      !current->dropWillDupe) {
    DropWeapon(currentWeapon);
  }
  // Runs once per death, guarded by deadDropped. The muzzle flash is hidden because the weapon may
  // have been firing at that moment.
  if (player && player->hitPoints < 1 && !deadDropped) {
    if (current) {
      current->droppable = true;
      if (engine::GameObject* flash = current->muzzleFlash.get()) {
        if (auto* r = flash->getComponent<engine::MeshRenderer>()) r->setEnabled(false);
      }
    }
    // Set before the call because DropWeapon reads it: only then does dropping the backup weapon
    // set dropWeapon.
    deadDropped = true;
    DropWeapon(currentWeapon);
  }
  // From here on each branch returns, so at most one of these inputs starts a selection in a
  // frame, with the previous weapon taking priority.
  if (input->mouseWheel < 0 || input->selectPrevPress || input->xboxDpadLeftPress) {
    if (int slot = previousSlot(); slot >= 0) startSelect(slot);
    return;
  }
  // After a drop that leaves counted weapons, dropWeapon works like a press of the next-weapon
  // button, so a replacement is drawn without input. SelectWeapon clears the flag.
  if (input->mouseWheel > 0 || input->selectNextPress || input->xboxDpadRightPress ||
      (dropWeapon && totalWeapons != 0)) {
    if (int slot = nextSlot(); slot >= 0) startSelect(slot);
    return;
  }
  if (input->holsterPress) {
    startSelect(0);
    return;
  }
  const bool numbers[] = {
      input->selectWeap1Press, input->selectWeap2Press, input->selectWeap3Press,
      input->selectWeap4Press, input->selectWeap5Press, input->selectWeap6Press,
      input->selectWeap7Press, input->selectWeap8Press, input->selectWeap9Press};
  for (int n = 1; n <= 9; ++n) {
    // Key n stands for slot n. Ownership is not tested here, since SelectWeapon ends early for a
    // slot that is not owned.
    if (numbers[n - 1] && slotCount() > n && currentWeapon != n) {
      startSelect(n);
      return;
    }
  }
}

void PlayerWeapons::update() {
  // Input is tested against the flags worked out in the previous frame, which are then refreshed.
  // With switchTime at 10 s, switching stays true until 10.87 s.
  if (!inputBlocked()) handleInput();
  const float now = engine::Time::time();
  switching = now < switchTime + kSwitchTime;
  sprintSwitching = now < sprintSwitchTime + kSprintSwitchTime;
  pauseAudio();
}

engine::AudioSource* PlayerWeapons::effectSource() const {
  // Effects use the second audio source on this object; with fewer than two the result is null and
  // callers skip the sound.
  std::vector<engine::AudioSource*> sources = getComponents<engine::AudioSource>();
  return sources.size() > 1 ? sources[1] : nullptr;
}

void PlayerWeapons::pauseAudio() {
  engine::AudioSource* source = effectSource();
  if (!source) return;
  // audioPaused records that the pause was made here, so when time runs again only a source
  // stopped by this method is resumed.
  if (engine::Time::timeScale() <= 0) {
    if (source->isPlaying()) {
      source->pause();
      audioPaused = true;
    }
  } else if (audioPaused) {
    source->unPause();
    audioPaused = false;
  }
}

void PlayerWeapons::lateUpdate() {
  if (engine::Transform* cam = mainCamTransform()) transform().setPosition(cam->position());
}

// ---------------------------------------------------------------- switching

void PlayerWeapons::lowerCurrent(const FPSRigidBodyWalker* walker) {
  WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
  if (!current) return;
  engine::AnimationState* clip = current->sprintClip();
  if (!clip) return;
  // Time 0 is the clip's start and 1 its end. A walker that can neither run nor is moving prone
  // gets the clip played forward from the start at 1.5 times speed; otherwise, also without a
  // walker, the clip is put straight at its end.
  if (walker && !walker->canRun && !walker->proneMove) {
    clip->setNormalizedTime(0);
    clip->speed = 1.5f;
    if (auto* own = current->getComponent<engine::Animation>()) {
      own->crossFade(clip->id(), kInstantFade);
    }
  } else {
    clip->setNormalizedTime(1);
  }
}

void PlayerWeapons::raise(WeaponBehavior& w, const FPSRigidBodyWalker* walker) {
  engine::AnimationState* clip = w.sprintClip();
  if (!clip) return;
  clip->setNormalizedTime(1);
  // A negative speed from the clip's end plays it backwards to the start, undoing the movement
  // lowerCurrent plays. The condition is the same in both methods and should change in both
  // together.
  clip->speed = walker && !walker->canRun && !walker->proneMove ? -1.5f : 1.5f;
  if (auto* own = w.getComponent<engine::Animation>()) own->crossFade(clip->id(), kInstantFade);
}

void PlayerWeapons::pointRigAt(WeaponBehavior& w) {
  // Sights, player, camera kick and this component each hold their own reference to the current
  // weapon. They are changed together, or some would go on acting on the weapon just put away.
  if (Ironsights* sights = IronsightsComponent.get()) {
    sights->gun = &w.gameObject();
    sights->gunObj = &w.gameObject();
    sights->WeaponBehaviorComponent = &w;
  }
  if (FPSPlayer* player = FPSPlayerComponent.get()) player->WeaponBehaviorComponent = &w;
  if (CameraKick* kick = CameraKickComponent.get()) kick->gun = &w.gameObject();
  CurrentWeaponBehaviorComponent = &w;
}

engine::Routine PlayerWeapons::SelectWeapon(int index) {
  // Cleared before the refusal below, so a rejected selection also ends the automatic pick after a
  // drop.
  dropWeapon = false;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if ((index != 0 && !owned(index)) || (walker && walker->hideWeapon)) co_return;
  if (index != 0) {
    // With haveWeapon off, nextSlot and previousSlot pass over the empty hands while a weapon is
    // in use.
    if (WeaponBehavior* hands = weaponAt(0)) hands->haveWeapon = false;
  }
  if (FPSPlayer* player = FPSPlayerComponent.get()) player->zoomed = false;
  Ironsights* sights = IronsightsComponent.get();
  if (WeaponBehavior* current = CurrentWeaponBehaviorComponent.get()) {
    engine::Animation* model = weapon_clips::of(current->weaponMesh.get());
    // Only a reload in progress that does not swap a whole magazine is blended back to Neutral,
    // and bulletsReloaded is reset only if that blend reports success.
    if (!current->wholeMagazineReload() && sights && sights->reloading &&
        weapon_clips::crossFade(model, kNeutral, 1.5f, 0.35f, false)) {
      current->bulletsReloaded = 0;
    }
    // Stopped for either kind of reload, so the old weapon's routine does not carry on after the
    // switch.
    current->stopRoutine(kReload);
  }
  if (sights) sights->reloading = false;
  // Dated back by one frame, so the time that blocks input counts from the previous frame.
  switchTime = engine::Time::time() - engine::Time::deltaTime();
  // False during the first 2 s of a level, so the weapon drawn at start appears without sound,
  // camera movement or wait. Held in a local so that the answer stays the same across the wait.
  const bool settled = engine::Time::timeSinceLevelLoad() > kStartFreeze;
  engine::Transform* cam = mainCamTransform();
  if (settled) {
    if (changesnd && SoundRule::effectsOn() && cam) {
      engine::AudioSource::playClipAtPoint(changesnd, cam->position());
    }
    if (cam) weapon_clips::crossFade(weapon_clips::of(&cam->gameObject()), kCameraSwitch, 1, 0.35f);
  }
  lowerCurrent(walker);
  if (settled) {
    const WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
    // A current weapon that is not a gun gets -1.2; a gun, or no weapon, gets -0.4. The loop below
    // sets it back to 0 once the new weapon is active.
    if (sights) sights->switchMove = current && !current->isGun() ? -1.2f : -0.4f;
    // Leaves time for the lowering clip to be seen before the loop deactivates the old weapon.
    co_await engine::waitSeconds(0.2);
    walker = FPSWalkerComponent.get();
  }
  // Visits every slot rather than just the old and new ones, so whatever was active before, the
  // chosen weapon is the only one left active.
  for (int i = 0; i < slotCount(); ++i) {
    engine::GameObject* go = weaponOrder[static_cast<std::size_t>(i)].get();
    WeaponBehavior* w = weaponAt(i);
    if (!go || !w) continue;
    if (i == index) {
      go->setActive(true);
      currentWeapon = index;
      engine::Transform& t = go->transform();
      const engine::Vec3 p = t.localPosition();
      t.setLocalPosition(p + engine::Vec3(0, p.y - 0.3f, 0));
      if (settled && sights) sights->switchMove = 0;
      raise(*w, walker);
      pointRigAt(*w);
    } else {
      go->transform().setPosition(transform().position());
      // Parked at the clip's end, the position from which raise starts when this weapon is drawn
      // again.
      if (engine::AnimationState* clip = w->sprintClip()) clip->setNormalizedTime(1);
      w->sprintState = true;
      go->setActive(false);
    }
  }
}

// ---------------------------------------------------------------- dropping

float PlayerWeapons::throwStrength() const {
  const FPSPlayer* player = FPSPlayerComponent.get();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const float forward = walker ? walker->inputY : 0.0f;
  // A dead player throws with 4 when moving forward and 2 otherwise. A living one throws with 8
  // forward, 2 backward and 4 when standing still or without a walker.
  if (player && player->hitPoints < 1) return forward > 0 ? 4.0f : 2.0f;
  if (forward > 0) return 8;
  return forward < 0 ? 2.0f : 4.0f;
}

void PlayerWeapons::DropWeapon(int weapon) {
  WeaponBehavior* w = weaponAt(weapon);
  // Ownership goes first, so the recount below and any later slot search leave this weapon out.
  if (w) w->haveWeapon = false;
  if (engine::AudioSource* source = effectSource()) source->stop();
  const float strength = throwStrength();
  // Asks for an automatic replacement, except for empty hands and, while the player lives, for the
  // backup weapon.
  if (currentWeapon != 0 && (currentWeapon != backupWeapon || deadDropped)) dropWeapon = true;
  UpdateTotalWeapons();
  engine::Transform* cam = mainCamTransform();
  engine::GameObject* player = playerObj.get();
  if (w && w->weaponDropObj && cam && player) {
    const engine::Transform& body = player->transform();
    // The pickup appears 0.25 ahead of the camera along the player's forward direction and 0.25
    // below it, and is pushed along that same direction.
    const engine::Vec3 at = cam->position() + body.forward() * 0.25f - engine::vec3::up * 0.25f;
    engine::GameObject* thrown =
        gameObject().engine().instantiate(w->weaponDropObj, at, cam->rotation());
    if (auto* rb = thrown ? thrown->getComponent<engine::Rigidbody>() : nullptr) {
      rb->addForce(body.forward() * strength, engine::ForceMode::Impulse);
      // Each call picks -1 or 1, so the torque is 7 in either sense about the up and right axes,
      // giving four possible spins.
      auto sign = [] { return engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f; };
      const engine::Transform& tt = thrown->transform();
      rb->addTorque(tt.up() * (7 * sign()) + tt.right() * (7 * sign()), engine::ForceMode::Impulse);
    }
  }
  const FPSPlayer* p = FPSPlayerComponent.get();
  // A missing player counts as healthy, so the death branch is not taken.
  const float health = p ? p->hitPoints : 100.0f;
  if (health < 1) {
    startSelect(0);
    return;
  }
  // With no counted weapon left, handleInput does not pick a replacement, so the backup weapon or
  // the empty hands are chosen here.
  if (totalWeapons == 0 && currentWeapon != 0 && currentWeapon != backupWeapon) {
    startSelect(owned(backupWeapon) && health > 1 ? backupWeapon : 0);
  }
}
