/*
 * Computes the camera's height and bob angles each frame and hands both to the camera kick.
 * Walking on the ground advances two phases whose sines drive the offsets; otherwise the phases
 * reset and a slow idle or swimming wave takes over. Both paths only set targets, and the damping
 * at the end turns them into smooth motion, stance changes included.
 */
#include "player/vertical_bob.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "player/camera_kick.h"
#include "player/footsteps.h"
#include "player/fps_rigid_body_walker.h"
#include "player/ironsights.h"

namespace {
constexpr float kTwoPi = 2 * engine::mathf::kPi;
}

void VerticalBob::awake() {
  engine::GameObject* player = playerObj.get();
  if (!player) player = &gameObject();
  FPSWalkerComponent = player->getComponent<FPSRigidBodyWalker>();
  IronsightsComponent = player->getComponent<Ironsights>();
  FootstepsComponent = player->getComponent<Footsteps>();
  if (engine::Camera* cam = engine::Camera::main()) {
    CameraKickComponent = cam->gameObject().getComponent<CameraKick>();
  }
}

void VerticalBob::update() {
  const float dt = engine::Time::deltaTime();
  // dt is a divisor further down, so a stopped clock must not get past this line.
  if (engine::Time::timeScale() <= 0 || dt <= 0) return;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (!walker) return;
  // The main camera may not have existed at awake, so the search repeats until it succeeds.
  if (!CameraKickComponent) {
    if (engine::Camera* cam = engine::Camera::main()) {
      CameraKickComponent = cam->gameObject().getComponent<CameraKick>();
    }
  }
  const Ironsights* sights = IronsightsComponent.get();
  waveslice = 0;
  horizontal = walker->inputX;
  vertical = walker->inputY;
  midpoint = walker->midPos;

  if (walker->moving && walker->grounded) {
    waveslice = std::sin(timer);
    wavesliceRoll = std::sin(timerRoll);
    // The larger axis counts, not the sum, so walking diagonally with both inputs at 1 bobs no
    // faster than walking straight.
    inputSpeed =
        std::fabs(vertical) > std::fabs(horizontal) ? std::fabs(vertical) : std::fabs(horizontal);
    timer += bobbingSpeed * inputSpeed * dt;
    // At half the rate, one sideways sway spans two vertical bobs at full input, like a left and a
    // right step.
    timerRoll += bobbingSpeed * 0.5f * dt;
    if (timer > kTwoPi) {
      // Subtracting keeps the overshoot, so 6.33 goes on from about 0.05 and the footsteps hold
      // their rhythm on uneven frames.
      timer -= kTwoPi;
      if (!walker->noClimbingSfx) {
        if (Footsteps* steps = FootstepsComponent.get()) steps->FootstepSfx();
      }
    }
    if (timerRoll > kTwoPi) {
      timerRoll -= kTwoPi;
      if (!walker->grounded) timerRoll = 0;
    }
  } else {
    timer = timerRoll = 0;
    tempLocalEulerAngles = engine::vec3::zero;
  }

  // The sine is also 0 on the first walking frame, when the timer is still 0, so that frame takes
  // the idle path.
  if (waveslice != 0) {
    translateChange = waveslice * bobbingAmount;
    translateChangeRoll = wavesliceRoll * rollingAmount;
    translateChangePitch = waveslice * pitchingAmount;
    translateChangeYaw = wavesliceRoll * yawingAmount;
    totalAxes = engine::mathf::clamp(std::fabs(horizontal) + std::fabs(vertical), 0.0f, 1.0f);
    translateChange *= totalAxes;
    translateChangeRoll *= totalAxes;
    translateChangePitch *= totalAxes;
    dampTo = midpoint + translateChange / dt * 0.01f;
    tempLocalEulerAngles = {translateChangePitch, translateChangeYaw, translateChangeRoll};
  } else {
    const bool idleBob = !sights || sights->cameraIdleBob;
    const bool swimBob = !sights || sights->cameraSwimBob;
    // The swimming wave takes about 3.8 s and reaches 0.08 m, the idle one about 5 s and 0.015 m.
    // When the sights turn the matching bob off, idleYBob keeps its last value.
    if (walker->swimming && swimBob) {
      idleYBob = std::sin(1.65f * engine::Time::time()) * 0.08f;
    } else if (!walker->swimming && idleBob) {
      idleYBob = std::sin(1.25f * engine::Time::time()) * 0.015f;
    }
    totalAxes = translateChange = 0;
    dampTo = midpoint + idleYBob;
  }

  dampOrg = engine::mathf::smoothDamp(dampOrg, dampTo, dampVelocity, walker->camDampSpeed, dt);
  if (CameraKick* kick = CameraKickComponent.get()) {
    kick->dampOriginY = dampOrg;
    // Standing still sets the target angles to zero, so the camera eases back to level here.
    kick->bobAngles =
        engine::smoothDamp(kick->bobAngles, tempLocalEulerAngles, dampVelocity2, 0.1f, dt);
  }
}
