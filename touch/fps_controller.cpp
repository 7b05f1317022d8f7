/*
 * Turns look and move input into body rotation, motor commands and camera bob. Moves, jumps and
 * boosts go straight to the motor, while update() fades boost and stun, works out the sway and
 * then turns the body, in that order because the turn uses both. The resulting angles become the
 * base of the next frame's turn. fixedUpdate() moves only the camera, around the pose saved by
 * start().
 */
#include "touch/fps_controller.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "touch/character_motor.h"

using engine::Vec3;

namespace touch {

namespace {
// The shortest turn from one Euler reading to the next, per axis: readings wrap at 360.
Vec3 eulerChange(const Vec3& from, const Vec3& to) {
  // Going from 350 to 10 degrees reads as 20, not -340.
  return {engine::mathf::deltaAngle(from.x, to.x), engine::mathf::deltaAngle(from.y, to.y),
          engine::mathf::deltaAngle(from.z, to.z)};
}
}  // namespace

void FPSController::describe(engine::Methods<FPSController>& m) {
  m.message("Jump", &FPSController::Jump);
  m.message("Boost", &FPSController::Boost);
  m.message("Holdbreath", &FPSController::Holdbreath);
  m.message("Stun", &FPSController::Stun);
  m.message("HideGun", &FPSController::HideGun);
}

// Adds or removes one full turn at most before clamping: -370 becomes -10, but -800 becomes -440
// and ends at min.
float FPSController::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return engine::mathf::clamp(angle, min, max);
}

// Keeps the raw input in `direction` and hands the motor a world direction, turned by the body's
// rotation.
void FPSController::Move(const Vec3& input) {
  direction = input;
  Vec3 wish = input;
  const float length = glm::length(wish);
  if (length > 0) {
    const float l = std::min(1.0f, length);
    // Squares the length while keeping the direction: a half push of 0.5 becomes 0.25, and
    // anything past 1 counts as 1.
    wish = wish / length * (l * l);  // gentle near the centre of a stick
  }
  if (CharacterMotor* m = motor.get()) m->inputMoveDirection = transform().rotation() * wish;
}

void FPSController::Jump(bool jump) {
  if (CharacterMotor* m = motor.get()) m->inputJump = jump;
}

// Sets the factor at once; update() then eases it back towards 1, so a lasting boost has to be
// sent repeatedly.
void FPSController::Boost(float mult) {
  if (CharacterMotor* m = motor.get()) m->boostMults = mult;
}

void FPSController::HideGun(bool visible) {
  if (engine::Camera* c = GunView.get()) c->setEnabled(visible);
}

// Half the full velocity, vertical part included, so the bob limits of 1 and 6 in fixedUpdate()
// mean 2 and 12 m/s.
float FPSController::halfSpeed() const {
  const CharacterMotor* m = motor.get();
  return m ? glm::length(m->velocity()) * 0.5f : 0.0f;
}

void FPSController::start() {
  // Searched for only when no camera was assigned; the pose saved next is the rest pose that the
  // bob returns to.
  if (!FPSCamera) FPSCamera = getComponentInChildren<engine::Camera>();
  if (engine::Camera* cam = FPSCamera.get()) {
    localCameraPositionTemp = cam->transform().localPosition();
    localCameraRotationTemp = cam->transform().localRotation();
  }
  if (!motor) motor = getComponent<CharacterMotor>();
  // Keeps physics from turning the body, whose rotation is written by turn().
  if (auto* body = getComponent<engine::Rigidbody>()) body->setFreezeRotation(true);
  originalRotation = transform().localRotation();
  lastRotation = transform().eulerAngles();
}

void FPSController::update() {
  engine::Cursor::setLockState(engine::CursorLockMode::None);
  if (CharacterMotor* m = motor.get()) {
    // Closes a fraction dt of the gap to 1: at 0.02 s a boost of 2 becomes 1.98.
    m->boostMults += (1 - m->boostMults) * engine::Time::deltaTime();
  }
  // Loses a twentieth per call: 10 becomes 9.5, then 9.025.
  stunY += (0 - stunY) / 20;
  sway();
  turn();
  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
  rotationXtemp = rotationX;
  rotationYtemp = rotationY;
  const Vec3 euler = transform().eulerAngles();
  rotationDif = eulerChange(lastRotation, euler);
  positionDif = transform().localPosition() - positionDif;
  lastRotation = euler;
}

// Each call goes only a hundredth of the way to a new random target, which makes a slow drift out
// of jumpy values. With noise off the offsets are zeroed, so turn() adds nothing.
void FPSController::sway() {
  if (!Noise) {
    noisedeltaX = noisedeltaY = 0;
    return;
  }
  const float t = engine::Time::time();
  const float r1 = static_cast<float>(engine::Random::range(-10, 10));
  const float r2 = static_cast<float>(engine::Random::range(-10, 10));
  noisedeltaX += (noiseX * std::cos(t) * r1 / 5 - noisedeltaX) / 100;
  noisedeltaY += (noiseY * std::sin(t) * r2 / 5 - noisedeltaY) / 100;
}

void FPSController::turn() {
  const float dt = engine::Time::deltaTime();
  // The angle builds on last frame's stored value. The breath factor scales the sway alone, so at
  // 0 only the input turns the view.
  rotationX = rotationXtemp + mouseDirection.x * sensitivityX * sensitivityXMult * dt * 0.5f +
              noisedeltaX * breathHolderVal;
  rotationY = rotationYtemp - mouseDirection.y * sensitivityY * sensitivityYMult * dt * 0.5f +
              noisedeltaY * breathHolderVal;
  if (rotationX >= 360 || rotationX <= -360) rotationX = rotationXtemp = 0;
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);
  const engine::Quat yaw = engine::angleAxis(rotationX, engine::vec3::up);
  // Stun is added to the pitch here and not to rotationY, so it fades without leaving the aim
  // shifted.
  const engine::Quat pitch = engine::angleAxis(rotationY + stunY, engine::vec3::left);
  transform().setLocalRotation(originalRotation * yaw * pitch);
}

void FPSController::fixedUpdate() {
  engine::Camera* cam = FPSCamera.get();
  if (!cam) return;
  const float s = halfSpeed();
  // At or below 1 the frequency stays 0, which freezes the bob at a constant offset (0, 0.3, 0).
  float frequency = 0, amplitude = 1;
  if (s > 6) {
    frequency = 1.8f;
    amplitude = 2;
  } else if (s > 1) {
    frequency = 1;
  }
  const float dt = engine::Time::fixedDeltaTime();
  const float t = engine::Time::fixedTime();
  localCameraRotationOffset = engine::lerp(localCameraRotationOffset, Vec3(0.0f), dt * 3);
  // The vertical wave runs at twice the sideways rate, giving two rises for each full swing from
  // side to side.
  const Vec3 bob{amplitude * std::sin(frequency * t * 5) * 0.2f,
                 amplitude * std::cos(frequency * t * 10) * 0.3f, 0};
  engine::Transform& camera = cam->transform();
  // Covers a share dt * 3 of the gap, 6% at 0.02 s, so a change of pace blends in without a jump.
  camera.setLocalPosition(
      engine::lerp(camera.localPosition(), localCameraPositionTemp + bob, dt * 3));
  const engine::Quat target =
      engine::euler(engine::eulerAngles(localCameraRotationTemp) + localCameraRotationOffset);
  camera.setLocalRotation(engine::slerp(camera.localRotation(), target, dt * 3));
}

}  // namespace touch
