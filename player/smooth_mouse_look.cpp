/*
 * Adds look input to running yaw and pitch totals and eases the look object toward them, on top of
 * a base yaw taken at setup. Recoil offsets stay beside the totals and are summed with them only
 * for the final rotation, until they are folded in and zeroed. While time stands still nothing
 * turns and the pointer is freed.
 */
#include "player/smooth_mouse_look.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "player/camera_kick.h"
#include "player/input_control.h"

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
  return engine::mathf::clamp(std::fmod(angle, 360.0f), min, max);
}

void SmoothMouseLook::awake() {
  if (auto* kick = getComponentInChildren<CameraKick>(true)) playerObj = kick->playerObj;
  if (engine::GameObject* player = playerObj.get()) {
    InputComponent = player->getComponent<InputControl>();
  }
  if (auto* body = getComponent<engine::Rigidbody>()) body->setFreezeRotation(true);
  float yaw = transform().eulerAngles().y;
  if (auto* cam = getComponentInChildren<engine::Camera>(true)) {
    yaw = cam->transform().eulerAngles().y;
  }
  // Only the yaw is kept, so a pitch total of 0 means a level view however the camera was tilted.
  originalRotation = engine::euler(0, yaw, 0);
  sensitivityAmt = sensitivity;
  engine::Cursor::setVisible(false);
}

void SmoothMouseLook::update() {
  const float scale = engine::Time::timeScale();
  const float dt = engine::Time::deltaTime();
  // Leaving here also protects the division by scale in the easing below.
  if (scale <= 0 || dt <= 0) {
    engine::Cursor::setLockState(engine::CursorLockMode::None);
    engine::Cursor::setVisible(true);
    return;
  }
  engine::Cursor::setLockState(engine::CursorLockMode::Locked);
  engine::Cursor::setVisible(false);

  const InputControl* input = InputComponent.get();
  const float lookX = input ? input->lookX : 0.0f;
  const float lookY = input ? input->lookY : 0.0f;
  rotationX += lookX * sensitivityAmt * scale;
  rotationY += lookY * sensitivityAmt * scale;

  // A kick's offset stays until it would carry the view past a limit; then it joins the view.
  if (maximumY - lookY * sensitivityAmt * scale < recoilY) {
    // Moving the offset into the total and zeroing it leaves their sum unchanged, so the view does
    // not jump.
    rotationY += recoilY;
    recoilY = 0;
  }
  if (maximumX - lookX * sensitivityAmt * scale < recoilX) {
    rotationX += recoilX;
    recoilX = 0;
  }

  // The remainder is smaller than 360 in size, so the default yaw limits never stop a turn: 365
  // simply becomes 5.
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  // The limits shift by the recoil so that the sum stays in range: with recoilY at 5 the total may
  // run from -90 to 80, and the view from -85 to 85.
  rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
  inputY = rotationY + recoilY;

  const engine::Quat yawTurn = engine::angleAxis(rotationX + recoilX, engine::vec3::up);
  const engine::Quat pitchTurn = engine::angleAxis(rotationY + recoilY, -engine::vec3::right);
  const engine::Quat target = originalRotation * yawTurn * pitchTurn;
  engine::Transform& t = transform();
  // Dividing by scale undoes the slowing of dt: a 1/60 s frame at full speed and a 1/120 s frame
  // at half speed both give 0.35.
  t.setRotation(engine::slerp(t.rotation(), target, smoothSpeed * dt * 60.0f / scale));
  engine::Vec3 e = t.eulerAngles();
  // Easing between two rotations can tilt the view sideways, so the roll is removed each frame.
  t.setEulerAngles({e.x, e.y, 0});
}
