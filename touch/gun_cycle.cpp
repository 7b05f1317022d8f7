// The rifle's per-frame cycle: ready, cooling down, working the bolt, reloading; then look
// sensitivity and zoom.
#include <algorithm>

#include "game/stored_keys.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "touch/fps_controller.h"
#include "touch/gun.h"

using engine::Vec3;

namespace touch {

void Gun::update() {
  // The whole cycle needs an Animation component, although a single missing clip is tolerated and
  // counts as finished.
  if (!animation() || !Active) return;
  FPSController* motor = FPSmotor.get();
  engine::Camera* cam = viewCamera();
  if (HideGunWhileZooming && motor && cam && cam->enabled()) motor->HideGun(!Zooming);
  // Runs before the sensitivity and zoom steps because a reload clears Zooming, and they should
  // see that in the same frame.
  runCycle();
  if (motor) {
    const float mult = Zooming ? MouseSensitiveZoom : MouseSensitive;
    motor->sensitivityXMult = motor->sensitivityYMult = mult;
    motor->Noise = Zooming;
  }
  followZoom();
  showScope(Zooming && cam && cam->enabled());
  if (engine::AudioSource* source = audiosource.get()) {
    // The sound slows down with game time, but never below half pitch.
    source->pitch = std::max(engine::Time::timeScale(), 0.5f);
  }
}

void Gun::runCycle() {
  switch (gunState) {
    case kReady:
      ready();
      break;
    case kCooling:
      if (engine::Time::time() >= cooldowntime + CooldownTime) gunState = kReady;
      break;
    case kBolt:
      bolt();
      break;
    case kReloadAsked:
      reloadAsked();
      break;
    case kReloading:
      reloading();
      break;
    default:
      break;
  }
}

void Gun::ready() {
  // Also the way out of a reload: the chamber is still empty then, so the bolt is worked before
  // the next shot.
  if (AmmoIn >= 1) return;
  if (Clip < 1) {
    gunState = kReloadAsked;
    return;
  }
  restart(BoltPose);
  crossFade(BoltPose, 0.5f);
  gunState = kBolt;
  if (FPSController* motor = FPSmotor.get(); motor && Zooming) {
    motor->localCameraRotationOffset = {0, 0, 20};
    motor->stunY = 0.2f;
  }
  play(SoundBoltStart);
  // Taken at the start of the bolt's travel; bolt() puts it in the chamber at the end.
  Clip -= 1;
}

void Gun::bolt() {
  const float progress = clipProgress(BoltPose);
  // Progress stays past BoltTime for many frames, so boltout keeps it to one shell per cycle.
  if (progress > BoltTime && !boltout) {
    ejectShell();
    boltout = true;
    if (FPSController* motor = FPSmotor.get(); motor && Zooming) {
      motor->localCameraRotationOffset = {0, 0, -5};
      motor->stunY = 0.1f;
    }
  }
  if (progress <= 0.9f) return;
  gunState = kReady;
  // One cartridge came out of the magazine when the bolt went back; a rifle that chambers more
  // takes the rest from the magazine too, never more than it holds.
  const int more = std::min(cartridgesPerBolt(engine::PlayerPrefs::getInt(keys::kGun)) - 1, Clip);
  // A rifle that chambers 3 with Clip at 10 drops to 9 in ready(), then takes 2 more here: AmmoIn
  // 3, Clip 7. With only 1 left in Clip it gets AmmoIn 2.
  AmmoIn = 1 + std::max(0, more);
  Clip -= std::max(0, more);
  crossFade(IdlePose, 0.3f);
  play(SoundBoltEnd);
}

void Gun::reloadAsked() {
  // With an empty pack the state stays as it is and is tested again each frame, so the reload
  // starts once AmmoPack is filled.
  if (!InfinityAmmo && AmmoPack <= 0) return;
  restart(ReloadPose);
  crossFade(ReloadPose, 0.5f);
  Zooming = false;
  gunState = kReloading;
  play(SoundReloadStart);
}

void Gun::reloading() {
  if (clipProgress(ReloadPose) <= 0.9f) return;
  gunState = kReady;
  if (InfinityAmmo) {
    Clip = ClipSize;
  } else {
    // Tops the magazine up: the cartridges still in it stay.
    const int taken = std::clamp(ClipSize - Clip, 0, AmmoPack);
    // With ClipSize 30, Clip 12 and 10 in the pack, 18 are wanted but 10 are taken: Clip 22, pack
    // 0.
    Clip += taken;
    AmmoPack -= taken;
  }
  if (Clip > 0) {
    crossFade(IdlePose, 0.3f);
    play(SoundReloadEnd);
  }
}

void Gun::followZoom() {
  engine::Camera* cam = viewCamera();
  if (!cam) return;
  if (!Zooming) {
    // Closes a tenth of the gap per frame, so the speed depends on the frame rate: from 20 towards
    // 60 it goes to 24, then 27.6.
    cam->fieldOfView += (fovTemp - cam->fieldOfView) / 10;
    return;
  }
  if (ZoomFOVLists.empty()) return;
  const float fov = ZoomFOVLists[static_cast<std::size_t>(zoomStep())];
  // Narrower views turn more slowly: at MouseSensitive 1, a 20 degree step gives 0.32. update()
  // has already used the old value, so a new step takes effect on the next frame.
  MouseSensitiveZoom = MouseSensitive * 0.16f / 10 * fov;
  cam->fieldOfView += (fov - cam->fieldOfView) / 10;
}

}  // namespace touch
