/*
 * Drives a character controller once per fixed step. fixedUpdate carries the body along with its
 * platform, steers the velocity towards the input, applies gravity and jumps, then moves. Hits
 * reported during that move supply the ground normal and the platform, and the result corrects the
 * velocity. Steering and jumping therefore work with the ground state left by the previous step.
 */
#include "touch/character_motor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/controller_collider_hit.h"

using engine::Vec3;

namespace touch {

namespace {
Vec3 flat(const Vec3& v) {
  return {v.x, 0, v.z};
}
}  // namespace

// Falls linearly with the climb: 45 degrees gives 1 - 45/90 = 0.5.
float CharacterMotor::slopeSpeedMultiplier(float slopeDegrees) {
  if (slopeDegrees <= 0) return 1;
  return engine::mathf::clamp01(1 - slopeDegrees / 90.0f);
}

// Squeezes z so the ellipse becomes a circle, normalizes there and stretches back. With forward 10
// and sideways 5, straight ahead gives 10, sideways 5, and the diagonal (1, 0, 1) about 6.3.
float CharacterMotor::maxSpeedInDirection(const Vec3& localDirection) const {
  Vec3 d = flat(localDirection);
  if (engine::sqrMagnitude(d) < 1e-12f) return 0;
  // An ellipse: the forward (or backward) speed along z, the sideways speed along x.
  const float along = d.z > 0 ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
  // Without a sideways speed the stretch would divide by zero, so a purely sideways wish gets 0
  // and others get the full z speed.
  if (movement.maxSidewaysSpeed <= 0) return d.z == 0 ? 0 : along;
  const float zStretch = along / movement.maxSidewaysSpeed;
  Vec3 unit = engine::normalized(Vec3(d.x, 0, d.z / zStretch));
  return glm::length(Vec3(unit.x, 0, unit.z * zStretch)) * movement.maxSidewaysSpeed;
}

engine::CharacterController* CharacterMotor::controller() const {
  return controller_.get();
}

void CharacterMotor::awake() {
  controller_ = getComponent<engine::CharacterController>();
  if (!controller_)
    engine::log(engine::str("CharacterMotor \"", name(), "\": no CharacterController"));
}

// The normal is zeroed before each main move, so the first upward-facing surface beats it.
// Contacts made while moving clearly upwards do not count as ground.
void CharacterMotor::onControllerColliderHit(const engine::ControllerColliderHit& hit) {
  // The flattest surface below is the ground of this move.
  if (hit.normal.y > 0 && hit.normal.y > groundNormal_.y && hit.moveDirection.y < 0.1f) {
    groundNormal_ = hit.normal;
    hitPlatform_ = hit.gameObject;
  }
}

Vec3 CharacterMotor::desiredHorizontalVelocity() const {
  if (!canControl) return Vec3(0.0f);
  const engine::Transform& t = transform();
  Vec3 forward = engine::normalized(flat(t.forward()));
  // An object pointing straight up has no horizontal forward part; the flattened opposite of its
  // up axis then gives the heading.
  if (engine::sqrMagnitude(forward) < 1e-12f) forward = engine::normalized(flat(-t.up()));
  const Vec3 right{forward.z, 0, -forward.x};
  const Vec3 wish = flat(inputMoveDirection);
  const Vec3 local{glm::dot(wish, right), 0, glm::dot(wish, forward)};
  const float length = std::min(1.0f, glm::length(local));
  if (length < 1e-6f) return Vec3(0.0f);
  float speed = maxSpeedInDirection(local) * boostMults;
  if (grounded_) {
    const float climb =
        engine::mathf::kRad2Deg *
        std::asin(engine::mathf::clamp(engine::normalized(velocity_).y, -1.0f, 1.0f));
    speed *= slopeSpeedMultiplier(climb);
  }
  const Vec3 dir = engine::normalized(local);
  // The length scales the speed, so a wish of 0.5 at a maximum of 5 walks at 2.5 m/s.
  return (right * dir.x + forward * dir.z) * (speed * length);
}

void CharacterMotor::applyInputVelocity(float dt) {
  Vec3 desired = desiredHorizontalVelocity();
  engine::CharacterController* cc = controller_.get();
  const bool steep =
      grounded_ && cc && engine::angleBetween(groundNormal_, engine::vec3::up) > cc->slopeLimit();
  // On ground too steep to stand on, the slide replaces the player's wish. The flattened normal
  // points downhill.
  if (sliding.enabled && steep) {
    desired = engine::normalized(flat(groundNormal_)) * sliding.slidingSpeed;
  }
  const float accel = grounded_ ? movement.maxGroundAcceleration : movement.maxAirAcceleration;
  Vec3 change = desired - flat(velocity_);
  // Limits the change, not the speed: 30 m/s² over a 0.02 s step allows 0.6 m/s. The change has no
  // y part, so falling and jumping are untouched.
  change = engine::clampMagnitude(change, accel * dt);
  velocity_ += change;
}

void CharacterMotor::applyGravityAndJumping(float dt) {
  const float now = engine::Time::fixedTime();
  // From v² = 2gh: height 1.6 and gravity 10 give about 5.66 m/s.
  const float jumpSpeed = std::sqrt(2 * jumping.baseHeight * movement.gravity);
  // Only the step in which the input turns on counts, so holding jump does not jump again on
  // landing. Losing control counts as letting go.
  const bool pressed = canControl && inputJump && !lastJumpInput_;
  lastJumpInput_ = canControl && inputJump;
  if (!inputJump || !canControl) holdingJump_ = false;

  if (grounded_) {
    // Pressed to the ground so a walk down a slope keeps its footing.
    velocity_.y = std::min(0.0f, velocity_.y) - movement.gravity * dt;
  } else {
    velocity_.y -= movement.gravity * dt;
    // While held, the jump's extra height is bought by cancelling gravity for a while.
    if (jumpingNow_ && holdingJump_ && jumpSpeed > 0 &&
        now < jumpStartTime_ + jumping.extraHeight / jumpSpeed) {
      // Rising at a steady jumpSpeed for extraHeight / jumpSpeed seconds adds just extraHeight:
      // 5.66 m/s for about 0.28 s is 1.6 m.
      velocity_.y += movement.gravity * dt;
    }
    velocity_.y = std::max(velocity_.y, -movement.maxFallSpeed);
  }
  if (grounded_ && pressed && jumping.enabled) {
    jumpingNow_ = true;
    holdingJump_ = true;
    jumpStartTime_ = now;
    // Set after the gravity step, so the take-off speed replaces the downward press.
    velocity_.y = jumpSpeed;
    grounded_ = false;
  }
}

// Finds where the remembered point on the platform is now and moves by the difference, so a
// turning platform carries the body as well as a sliding one.
void CharacterMotor::followPlatform() {
  engine::GameObject* p = platform_.get();
  engine::CharacterController* cc = controller_.get();
  if (!movingPlatforms || !p || !cc) return;
  const Vec3 now = p->transform().transformPoint(platformLocalPoint_);
  const Vec3 moved = now - platformGlobalPoint_;
  if (engine::sqrMagnitude(moved) > 1e-12f) cc->move(moved);
}

// Runs after the move, so the point is the final position of this step. Off the ground the
// reference is emptied and the carrying stops.
void CharacterMotor::rememberPlatform() {
  platform_ = grounded_ ? hitPlatform_ : engine::Ref<engine::GameObject>();
  if (engine::GameObject* p = platform_.get()) {
    platformGlobalPoint_ = transform().position();
    platformLocalPoint_ = p->transform().inverseTransformPoint(platformGlobalPoint_);
  }
}

void CharacterMotor::fixedUpdate() {
  engine::CharacterController* cc = controller_.get();
  if (!cc) return;
  const float dt = engine::Time::fixedDeltaTime();
  followPlatform();
  applyInputVelocity(dt);
  applyGravityAndJumping(dt);

  // Cleared only here: steering needed the old normal, and hits from the platform's carrying move
  // must not count for the main move.
  groundNormal_ = Vec3(0.0f);
  hitPlatform_ = {};
  const Vec3 before = transform().position();
  const std::uint32_t flags = cc->move(velocity_ * dt);
  const Vec3 moved = (transform().position() - before) / dt;
  grounded_ = (flags & engine::kCollisionBelow) != 0;
  // The controller can report ground without a usable hit normal; level ground is then assumed, so
  // the steepness test sees 0 degrees.
  if (grounded_ && groundNormal_.y <= 0) groundNormal_ = engine::vec3::up;
  // Walls take the speed away; a ceiling ends the rise.
  velocity_.x = moved.x;
  velocity_.z = moved.z;
  if ((flags & engine::kCollisionAbove) && velocity_.y > 0) velocity_.y = 0;
  if (grounded_) {
    jumpingNow_ = false;
    velocity_.y = 0;
  }
  rememberPlatform();
}

}  // namespace touch
