/*
 * Turns walking into a sine wave whose phase advances with the stronger input axis, then smooths
 * it into dampOrg. That value goes to CameraKick, and GunSway reads it to yaw and roll the weapon.
 */
#include "player/horizontal_bob.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "player/camera_kick.h"
#include "player/fps_rigid_body_walker.h"

namespace {
constexpr float kTwoPi = 2 * engine::mathf::kPi;

engine::Ref<CameraKick> mainCameraKick() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->gameObject().getComponent<CameraKick>() : nullptr;
}
}  // namespace

void HorizontalBob::awake() {
  engine::GameObject* player = playerObj.get();
  if (!player) player = &gameObject();
  FPSWalkerComponent = player->getComponent<FPSRigidBodyWalker>();
  CameraKickComponent = mainCameraKick();
}

void HorizontalBob::update() {
  const float dt = engine::Time::deltaTime();
  if (engine::Time::timeScale() <= 0 || dt <= 0) return;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (!walker) return;
  // Looks again each frame until the main camera has a CameraKick, in case awake() found none.
  if (!CameraKickComponent) CameraKickComponent = mainCameraKick();
  waveslice = 0;
  horizontal = walker->inputX;
  vertical = walker->inputY;
  if (walker->moving && walker->grounded) {
    // The sine is taken before the timer advances, so the first moving frame after a stop gives 0
    // and takes the resting branch below.
    waveslice = std::sin(timer);
    inputSpeed =
        std::fabs(vertical) > std::fabs(horizontal) ? std::fabs(vertical) : std::fabs(horizontal);
    timer += bobbingSpeed * inputSpeed * dt;
    // Subtracting a full turn instead of resetting to 0 keeps the phase, so the wave has no jump.
    if (timer > kTwoPi) timer -= kTwoPi;
  } else {
    timer = 0;
  }
  if (waveslice != 0) {
    translateChange = waveslice * bobbingAmount;
    // Full diagonal input sums to 2 but is capped at 1, so it bobs no wider than straight walking.
    totalAxes = engine::mathf::clamp(std::fabs(horizontal) + std::fabs(vertical), 0.0f, 1.0f);
    translateChange *= totalAxes;
    dampTo = translateChange / dt * 0.01f;
  } else {
    dampTo = totalAxes = translateChange = 0;
  }
  // Smoothing lets the bob fade out after a stop, when the target drops to 0 at once.
  dampOrg = engine::mathf::smoothDamp(dampOrg, dampTo, dampVelocity, 0.1f, dt);
  if (CameraKick* kick = CameraKickComponent.get()) kick->dampOriginX = dampOrg;
}
