// The weapon's reloads: by whole magazine or shell by shell, started by the button or an empty
// magazine, cut short by sprinting, firing and hiding the weapon.
#include <cmath>

#include "game/sound_rule.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"
#include "player/weapon_clips.h"

namespace {

const engine::Name kReload("Reload");
const engine::Name kNeutral("Neutral");
const engine::Name kReady("Ready");
const engine::Name kCameraReloadSingle("CameraReloadSingle");
// The camera clips that cancelReload winds to their end; the weapon switch is among them. Those
// the camera lacks are skipped.
const engine::Name kCameraClips[] = {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol",
                                     "CameraReloadSingle", "CameraSwitch"};

engine::Animation* cameraClips(engine::Transform* cam) {
  return cam ? weapon_clips::of(&cam->gameObject()) : nullptr;
}

}  // namespace

// Moves rounds from the reserve to the magazine without changing their sum. With a clip size of 30
// and 12 left, a reserve of 50 gives 30 and 32, while a reserve of 10 gives 22 and 0.
void WeaponBehavior::creditMagazine() {
  bulletsNeeded = bulletsPerClip - bulletsLeft;
  if (ammo < bulletsNeeded) {
    bulletsLeft += ammo;
    ammo = 0;
  } else {
    ammo -= bulletsNeeded;
    bulletsLeft = bulletsPerClip;
  }
}

void WeaponBehavior::dropOtherClip() {
  engine::AudioSource* source = otherfx.get();
  if (!source || !source->clip) return;
  source->stop();
  source->clip = nullptr;
}

void WeaponBehavior::playOtherClip(engine::AudioClip* clip, float pitch) {
  engine::AudioSource* source = otherfx.get();
  if (!source) return;
  // The clip is assigned even with effects off; only playback depends on the setting.
  // dropOtherClip uses the assigned clip to tell whether there is anything to stop.
  source->clip = clip;
  source->volume = 1;
  source->pitch = pitch;
  if (clip && SoundRule::effectsOn()) source->play();
}

// ---------------------------------------------------------------- control, every physics step

bool WeaponBehavior::reloadControl() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (!walker) return true;
  const bool held = triggerHeld();
  // Sprinting cuts a reload only while the player really moves, and not while the trigger is held
  // or on the last reload.
  const bool sprintInterrupt =
      walker->sprintActive && !held && !lastReload && !walker->cancelSprint && walker->moving;
  if (sprintInterrupt) return cancelReload();
  // Firing can break off a shell reload only after two loads: at 2 shells per load,
  // bulletsReloaded must have reached 4. Magazine reloads are not cut short by the trigger.
  const bool shellsDone =
      held && !wholeMagazineReload() && sightsReloading() && bulletsReloaded >= 2 * bulletsToReload;
  if (shellsDone || walker->hideWeapon) return cancelReload();
  autoReload();
  return true;
}

void WeaponBehavior::autoReload() {
  const float now = engine::Time::time();
  // The magazine must be empty with rounds in reserve, the last shot's interval over, and no
  // reload, switch or readying under way. Dropping the reload check would restart the routine at
  // each step, and its wait would begin anew.
  if (bulletsLeft >= 1 || now <= shootStartTime + fireRate || !canShoot || ammo <= 0 ||
      sightsReloading() || switching() || now <= startTime + readyTime) {
    return;
  }
  startRoutine(kReload);
  if (wholeMagazineReload()) {
    engine::Animation* model = weapon_clips::of(weaponMesh.get());
    weapon_clips::setSpeed(model, kReload, reloadAnimSpeed);
    weapon_clips::setSpeed(model, kReady, readyAnimSpeed);
  }
}

// Does nothing and returns true when no reload runs, so callers need not check first. A magazine
// reload ends in one of two ways: credited, or played backwards with the rounds unchanged.
bool WeaponBehavior::cancelReload() {
  if (!sightsReloading()) return true;
  setSightsReloading(false);
  // Has to stop before the rounds are credited below, or the waiting routine would go on to finish
  // the same reload.
  stopRoutine(kReload);
  engine::Animation* model = weapon_clips::of(weaponMesh.get());
  if (!wholeMagazineReload()) {
    bulletsReloaded = 0;
    weapon_clips::crossFade(model, kNeutral, 1.5f, 0.35f, false);
  }
  if (engine::Animation* cam = cameraClips(mainCamTransform())) {
    // Normalised time 1 is the clip's end, so the camera is not left tilted halfway through a
    // reload.
    for (engine::Name clip : kCameraClips) weapon_clips::setNormalizedTime(cam, clip, 1);
  }
  const float now = engine::Time::time();
  // With a reload time of 2 s begun at 10 s, a cancel after 11 s keeps the magazine.
  // sprintReloadState stops a second credit while it stays set. The reload sound plays on in this
  // case, as the return comes before dropOtherClip.
  if (wholeMagazineReload() && now > reloadStartTime + reloadTime * 0.5f && !sprintReloadState) {
    // Past halfway the new magazine is in: keep it.
    creditMagazine();
    sprintReloadState = true;
    return true;
  }
  dropOtherClip();
  if (!wholeMagazineReload()) return true;
  // The negative speed plays the clip back from where it stands. Rewinding first would put it at 0
  // with nothing left to play.
  weapon_clips::crossFade(model, kReload, -1.5f * reloadAnimSpeed, 0.35f, false);
  return false;
}

// ---------------------------------------------------------------- the "Reload" routine

engine::Routine WeaponBehavior::Reload() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (engine::Time::timeSinceLevelLoad() <= kSwitchFreeze) co_return;
  // Sprinting blocks the start only with a stick or key pushed past 0.75 on either axis.
  if (walker && walker->sprintActive &&
      (std::fabs(horizontal) > 0.75f || std::fabs(vertical) > 0.75f) && !walker->cancelSprint) {
    co_return;
  }
  if ((walker && walker->hideWeapon) || ammo < 1) co_return;
  if (FPSPlayer* player = FPSPlayerComponent.get()) player->zoomed = false;
  engine::Animation* model = weapon_clips::of(weaponMesh.get());
  engine::Transform* cam = mainCamTransform();
  const bool whole = wholeMagazineReload();
  if (whole) {
    // The time scale as pitch slows the sound along with the game.
    playOtherClip(reloadSnd, engine::Time::timeScale());
    const char* camClip = PistolSprintAnim                         ? "CameraReloadPistol"
                          : weaponNumber == 5 || weaponNumber == 6 ? "CameraReloadAK47"
                                                                   : "CameraReloadMP5";
    weapon_clips::crossFade(cameraClips(cam), camClip, 1, 0.35f);
    weapon_clips::crossFade(model, kReload, reloadAnimSpeed, 0.35f);
  }
  // Set before the wait, so that reloadControl and cancelReload see a reload they can interrupt.
  setSightsReloading(true);
  reloadStartTime = engine::Time::time();
  burstState = false;
  burstShotsFired = 0;
  // The first shell of a shell reload goes in at once.
  if (whole || bulletsReloaded != 0) co_await engine::waitSeconds(reloadTime);
  bulletsNeeded = bulletsPerClip - bulletsLeft;
  if (whole) {
    setSightsReloading(false);
    creditMagazine();
    co_return;
  }
  loadShells();
}

// Adds one load and decides whether another follows. With room for 3, one shell per load and ample
// reserve, the passes see bulletsNeeded at 3, 2 and 1, and the third plays the last-shell sound. A
// fourth pass finds 0 and clears the counter.
void WeaponBehavior::loadShells() {
  const int n = bulletsNeeded >= bulletsToReload ? bulletsToReload : bulletsNeeded;
  if (ammo >= n) {
    bulletsLeft += n;
    ammo -= n;
    // Counts a full load even when fewer fitted. A value above 0 is also what makes the next
    // Reload pass wait.
    bulletsReloaded += bulletsToReload;
  } else {
    bulletsLeft += ammo;
    ammo = 0;
  }
  if (bulletsNeeded < 1) {
    setSightsReloading(false);
    bulletsReloaded = 0;
    return;
  }
  startRoutine(kReload);  // the next shell, one reload time from now
  engine::Animation* model = weapon_clips::of(weaponMesh.get());
  // bulletsNeeded was taken before this load went in, so it must exceed one load for another to be
  // due.
  const bool moreShells = bulletsNeeded > bulletsToReload && ammo > 0;
  engine::AudioClip* clip = reloadSnd;
  if (moreShells) {
    weapon_clips::setSpeed(model, kReload, shellRldAnimSpeed);
  } else {
    clip = reloadLastSnd;
    weapon_clips::setSpeed(model, kReload, 1);
    reloadLastStartTime = engine::Time::time();
    // The reload counts as over once the last load starts, so cancelReload no longer touches it
    // while its animation plays out.
    setSightsReloading(false);
  }
  const float scale = engine::Time::timeScale();
  playOtherClip(clip, engine::Random::range(0.95f * scale, scale));
  // crossFade sets the speed as well as rewinding, so the speed just chosen is read back and
  // passed in; the clip then restarts for each load.
  if (engine::AnimationState* s = weapon_clips::state(model, kReload)) {
    weapon_clips::crossFade(model, kReload, s->speed, 0.35f);
  }
  weapon_clips::crossFade(cameraClips(mainCamTransform()), kCameraReloadSingle, 1, 0.35f);
  reloadEndTime = engine::Time::time();
}
