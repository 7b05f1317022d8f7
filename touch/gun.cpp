/*
 * Fires the rifle, spawns its bullets and shells, and supplies the zoom, clip and sound helpers
 * that the per-frame cycle uses. awake has to record the rest pose before SetActive can lower the
 * rifle from it; start then looks up the view on the parent object and the hip field of view on
 * the camera. Shoot acts only on a ready, loaded rifle and leaves its result in gunState, from
 * where the cycle carries on.
 */
#include "touch/gun.h"

#include <algorithm>

#include "game/stored_keys.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "touch/fps_controller.h"

using engine::Vec3;

namespace touch {

void Gun::describe(engine::Methods<Gun>& m) {
  m.message("SetActive", &Gun::SetActive);
  m.message("Shoot", &Gun::Shoot);
  m.message("Zoom", &Gun::Zoom);
  m.message("ZoomDelta", &Gun::ZoomDelta);
  m.message("Reload", &Gun::Reload);
}

int Gun::cartridgesPerBolt(int gun) {
  static constexpr int kByGun[] = {1, 2, 3, 4, 8, 6, 10};
  // An eighth rifle (or any other value) chambers one: with none it would never fire again.
  if (gun < 1 || gun > 7) return 1;
  // Gun 5 reads entry 4 and chambers 8.
  return kByGun[gun - 1];
}

int Gun::zoomStep() const {
  if (ZoomFOVLists.empty()) return 0;
  // IndexZoom is public and the list's length is scene data, so the index is clamped at each read:
  // 2 in a list of two steps gives 1.
  return std::clamp(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1);
}

void Gun::ZoomDelta(bool plus) {
  if (ZoomFOVLists.empty()) return;
  const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
  // Steps from the clamped index, so one that lies past the end still moves at once: 9 in a list
  // of four counts as 3 and goes down to 2.
  IndexZoom = std::clamp(zoomStep() + (plus ? 1 : -1), 0, last);
}

engine::Animation* Gun::animation() const {
  return getComponent<engine::Animation>();
}

engine::Camera* Gun::viewCamera() const {
  engine::GameObject* go = NormalCamera.get();
  return go ? go->getComponent<engine::Camera>() : nullptr;
}

float Gun::clipProgress(const std::string& clip) const {
  engine::Animation* anim = animation();
  engine::AnimationState* state = anim ? anim->state(clip) : nullptr;
  if (!state) {
    // The cycle asks for progress every frame, so the message is logged once per rifle, even if a
    // second clip is missing too.
    if (!warnedClip_) {
      warnedClip_ = true;
      engine::log(
          engine::str("Gun \"", name(), "\": no clip \"", clip, "\", its step ends at once"));
    }
    return 1;
  }
  // A clip played once stops and rewinds at its end.
  if (!state->enabled) return 1;
  return state->normalizedTime();
}

void Gun::SetActive(bool active) {
  Active = active;
  gameObject().setActive(active);
  Zooming = false;
  IndexZoom = 2;
  IndexZoom = zoomStep();  // a shorter list starts at its last step
  // Lowered out of view; the sway step raises it back.
  transform().setLocalPosition(positionTemp - Vec3(0, 1, 0));
}

void Gun::awake() {
  positionTemp = transform().localPosition();
  rotationTemp = transform().localRotation();
  transform().setLocalPosition(positionTemp - Vec3(0, 1, 0));
}

void Gun::start() {
  if (engine::Animation* anim = animation())
    anim->cullingType = engine::AnimationCullingType::AlwaysAnimate;
  if (engine::Transform* parent = transform().parent()) {
    FPSmotor = parent->gameObject().getComponent<FPSController>();
  }
  // Taken before any zoom has changed the camera; followZoom eases back to this value.
  if (engine::Camera* cam = viewCamera()) fovTemp = cam->fieldOfView;
  Zooming = false;
  audiosource = getComponent<engine::AudioSource>();
  makeScope();
}

void Gun::play(engine::AudioClip* clip) {
  if (!clip || engine::PlayerPrefs::getInt(keys::kFx) != 1) return;
  if (engine::AudioSource* source = audiosource.get()) source->playOneShot(clip);
}

void Gun::crossFade(const std::string& clip, float seconds) {
  engine::Animation* anim = animation();
  if (anim && anim->state(clip)) anim->crossFade(clip, seconds, engine::PlayMode::StopAll);
}

void Gun::restart(const std::string& clip) {
  // A cycle's clip still fading out from the last cycle would read as done at once.
  engine::Animation* anim = animation();
  if (anim && anim->state(clip)) anim->rewind(clip);
}

void Gun::Shoot() {
  const float now = engine::Time::time();
  // timefire starts at 0, so with the default FireRate no shot goes off until game time has passed
  // 0.2 seconds.
  if (!Active || now <= timefire + FireRate || gunState != kReady || AmmoIn <= 0) return;
  if (FPSController* motor = FPSmotor.get()) motor->stunY = KickPower;
  play(SoundGunFire);
  spawnBullets();
  // Lets the next bolt cycle throw out its own shell.
  boltout = false;
  if (engine::Animation* anim = animation()) {
    // Stopping first makes the shot clip start from its beginning, even when the last shot's clip
    // is still playing.
    anim->stop();
    if (anim->state(ShootPose)) anim->play(ShootPose, engine::PlayMode::StopAll);
  }
  timefire = cooldowntime = now;
  // A bolt rifle only spends the chambered cartridge here; its shell leaves later, in bolt(). With
  // several chambered, each shot still goes through the cooling state, but the bolt is worked only
  // once the chamber is empty.
  if (!SemiAuto) {
    gunState = kCooling;
    AmmoIn -= 1;
    return;
  }
  ejectShell();
  // With Clip at 1 this shot chambers the last cartridge and leaves Clip at 0; the shot after it
  // empties the chamber and asks for a reload.
  if (Clip - 1 >= 0) {
    AmmoIn = 1;
    Clip -= 1;
  } else {
    AmmoIn = 0;  // the round just fired was the last one
    gunState = kReloadAsked;
  }
}

void Gun::spawnBullets() {
  engine::Camera* cam = viewCamera();
  if (!Bullets || !cam) return;
  // From the middle of the view, where the crosshair and the scope's reticle point.
  const Vec3 from = cam->viewportToWorldPoint({0.5f, 0.5f, cam->nearClipPlane});
  const engine::Quat facing =
      engine::lookRotation(cam->transform().forward(), cam->transform().up());
  // All bullets of one shot start at the same point with the same facing; no spread is added here.
  for (int i = 0; i < BulletNum; ++i) {
    engine::GameObject* bullet = engine::instantiate(Bullets, from, facing);
    if (bullet) engine::destroy(bullet, LifeTimeBullet);
  }
}

void Gun::ejectShell() {
  if (!Shell) return;
  engine::GameObject* spawnAt = ShellSpawn.get();
  const engine::Transform& at = spawnAt ? spawnAt->transform() : transform();
  engine::GameObject* shell = engine::instantiate(Shell, at.position(), at.rotation());
  if (!shell) return;
  if (auto* body = shell->getComponent<engine::Rigidbody>()) {
    body->addForce(at.right() * 2.0f);
    const Vec3 spin{engine::Random::range(0.0f, 360.0f), engine::Random::range(0.0f, 360.0f),
                    engine::Random::range(0.0f, 360.0f)};
    body->addTorque(spin * 10.0f);
  }
  engine::destroy(shell, 5);
}

}  // namespace touch
