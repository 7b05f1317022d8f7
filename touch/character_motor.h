// The scoped-rifle rig's walker: a wish direction, a jump and a speed boost in; a character
// controller moved with acceleration, gravity, jumps, sliding on steep slopes and platforms.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine

namespace touch {

class CharacterMotor : public engine::Component {
 public:
  struct Movement {
    float maxForwardSpeed = 5;         // m/s
    float maxSidewaysSpeed = 5;        // m/s
    float maxBackwardsSpeed = 5;       // m/s
    float maxGroundAcceleration = 30;  // m/s²
    float maxAirAcceleration = 20;     // m/s²
    float gravity = 10;                // m/s²
    float maxFallSpeed = 20;           // m/s
  };
  struct Jumping {
    bool enabled = true;
    float baseHeight = 1.6f;   // metres a tap reaches
    float extraHeight = 1.6f;  // metres more while the jump is held
  };
  struct Sliding {
    bool enabled = true;
    float slidingSpeed = 15;  // m/s down slopes steeper than the controller's limit
  };

  bool canControl = true;
  engine::Vec3 inputMoveDirection{0.0f};  // world wish direction, length up to 1
  bool inputJump = false;
  float boostMults = 1;  // times the maximum forward, sideways and backward speeds
  Movement movement;
  Jumping jumping;
  Sliding sliding;
  bool movingPlatforms = true;  // carried along by what it stands on

  // 1 from -90 to 0 degrees (downhill or level), falling to 0 at 90 (a wall).
  static float slopeSpeedMultiplier(float slopeDegrees);
  // The fastest walk in a local direction (x sideways, z forward), before the boost.
  float maxSpeedInDirection(const engine::Vec3& localDirection) const;

  engine::Vec3 velocity() const { return velocity_; }  // m/s, what the controller really moved
  bool grounded() const { return grounded_; }
  bool jumpingNow() const { return jumpingNow_; }
  engine::CharacterController* controller() const;

  void awake() override;
  void fixedUpdate() override;
  void onControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 private:
  engine::Vec3 desiredHorizontalVelocity() const;
  void applyInputVelocity(float dt);
  void applyGravityAndJumping(float dt);
  void followPlatform();
  void rememberPlatform();

  engine::Ref<engine::CharacterController> controller_;
  engine::Vec3 velocity_{0.0f};
  engine::Vec3 groundNormal_{0.0f};
  engine::Ref<engine::GameObject> hitPlatform_;  // touched below during the last move
  engine::Ref<engine::GameObject> platform_;
  engine::Vec3 platformLocalPoint_{0.0f};
  engine::Vec3 platformGlobalPoint_{0.0f};
  bool grounded_ = false;
  bool jumpingNow_ = false;
  bool holdingJump_ = false;
  bool lastJumpInput_ = false;
  float jumpStartTime_ = 0;
};

}  // namespace touch
