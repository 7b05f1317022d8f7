// Moves the player's body, a rigid body with a capsule, by velocity changes every physics step:
// smoothed walk input with speed factors, sprint with stamina, crouch and prone with head-room
// checks, jump and landing with fall damage, slopes, moving platforms, swimming, climbing,
// drowning and leaning. Many rig components read its flags.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class AudioClip;
class CapsuleCollider;
class GameObject;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace engine

class FPSPlayer;
class Footsteps;
class InputControl;
class SmoothMouseLook;
class WeaponBehavior;
class WorldRecenter;

// How the sprint input works.
enum class sprintType { hold = 0, toggle = 1, both = 2 };

class FPSRigidBodyWalker : public engine::Component {
 public:
  // Speeds (m/s) and factors.
  float walkSpeed = 4;
  float sprintSpeed = 9;
  float swimSpeed = 4;  // also the vertical swim factor
  float climbSpeed = 4;
  float jumpSpeed = 3;  // jump height parameter
  float speed = 0;      // current, eased towards the target
  float backwardSpeedPercentage = 0.6f;
  float strafeSpeedPercentage = 0.8f;
  float crouchSpeedPercentage = 0.35f;
  float proneSpeedPercentage = 0.45f;
  float zoomSpeedPercentage = 0.6f;
  float diagonalStrafeAmt = 0.7071f;
  float speedAmtX = 1, speedAmtY = 1, crouchSpeedAmt = 1, proneSpeedAmt = 1, zoomSpeedAmt = 1;
  float limitStrafeSpeed = 1;
  float InputLerpSpeed = 3;
  float InputXLerpSpeed = 3, InputYLerpSpeed = 3;
  bool zoomSpeed = false;  // aiming slows the walk (set by the sights)

  // Sprint and stamina (s).
  sprintType sprintMode = sprintType::both;
  float sprintDelay = 0.4f;
  bool limitedSprint = true;
  float staminaForSprint = 5;
  float staminaForSprintAmt = 5;
  bool sprintRegenWait = true;
  float sprintRegenTime = 3;
  bool staminaDepleted = false;
  bool catchBreathSound = true;
  bool breathFxState = false;
  bool sprintActive = false;
  bool canRun = true;  // running this step
  bool cancelSprint = false;
  float sprintStart = -2;
  float sprintEnd = 0;
  bool sprintStartState = false;
  bool sprintEndState = false;
  float sprintStopTime = 0;
  bool sprintStopState = true;
  bool sprintBtnState = false;  // not used

  // Stance and heights (m above the body's centre for the camera).
  float playerHeightMod = 0;
  float standingCapsuleheight = 2;
  float crouchingCapsuleHeight = 1.25f;
  float crouchHeightPercentage = 0.5f;
  float standingCamHeight = 0.9f;
  float crouchingCamHeight = 0.45f;
  float proneCamHeight = -0.3f;
  float midPos = 0.9f;        // target camera height of the stance
  float camDampSpeed = 0.1f;  // s, camera height smoothing set at stance changes
  float capsuleCastHeight = 0.75f;
  float capsuleCastDist = 0.4f;
  float rayCastHeight = 2.6f;
  float leanDistance = 0.75f;
  bool crouched = false, prone = false, crouchState = false, proneState = false,
       crouchRisen = false, proneRisen = false, proneMove = false;
  bool allowProne = true, allowLeaning = true;

  // Motion.
  float inputX = 0, inputY = 0;  // raw side and forward input
  float inputXSmoothed = 0, inputYSmoothed = 0;
  engine::Vec3 moveDirection{0}, velocityChange{0}, velocity{0};
  bool moving = false, grounded = false, jumping = false;
  float jumpTimer = 0, landStartTime = 0;
  bool jumpBtn = true;  // jump re-armed
  bool jumpfxstate = true;
  float antiBunnyHopFactor = 0.35f;  // s after landing before the next jump
  int gravity = 15;                  // extra downward acceleration, m/s²
  int maxVelocityChange = 5;         // m/s per step
  int slopeLimit = 50;               // degrees
  bool rayTooSteep = false, capsuleTooSteep = false;
  float airTime = 0;
  bool airTimeState = false, falling = false;
  float fallStartLevel = 0, fallingDistance = 0;
  float fallDamageThreshold = 5.5f;  // m
  float fallDamageMultiplier = 2;    // health per metre
  bool parentState = false;          // riding a platform
  float lowpos = 0;                  // lowest contact height
  engine::Vec3 sweepBase{0}, sweepHeight{0};
  int clipMask = ~0;  // layers of every check (leave out the player's own)
  engine::AudioClip* landfx = nullptr;

  // Water, climbing, holding (set by the water and ladder zones and object holding).
  bool inWater = false, holdingBreath = false, belowWater = false, swimming = false;
  bool canWaterJump = true, drowning = false;
  float swimStartTime = 0, diveStartTime = 0, drownStartTime = 0;
  float swimmingVerticalSpeed = 0, verticalSpeedAmt = 4;
  float holdBreathDuration = 15;  // s
  float drownDamage = 7;
  bool climbing = false, noClimbingSfx = false, holdingObject = false;
  bool lowerGunForClimb = true, lowerGunForSwim = true, lowerGunForHold = true;
  bool hideWeapon = false;

  // Leaning.
  engine::Ref<engine::GameObject> leanObj;  // carries the lean capsule
  engine::Ref<engine::CapsuleCollider> leanCol;
  float leanAmt = 0, leanPos = 0, leanVel = 0;
  engine::Vec3 leanCheckPos{0}, leanCheckPos2{0};
  bool leanState = false;

  // References.
  engine::Ref<engine::GameObject> mainObj, weaponObj, CameraObj;
  engine::Ref<SmoothMouseLook> SmoothMouseLookComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<Footsteps> FootstepsComponent;
  engine::Ref<WorldRecenter> WorldRecenterComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;
  engine::Ref<engine::CapsuleCollider> capsule;

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionStay(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;

  void CalculateFallingDamage(float fallDistance);

  float stamina() const { return staminaForSprintAmt; }

  static void describe(engine::Methods<FPSRigidBodyWalker>& m);

 private:
  // Per frame.
  void crouchInput();
  void proneInput();
  void standFromLow();
  void cameraHeightFlags();
  void jumpInput();
  void landAfterJump();
  // Per physics step.
  void wallCheckGeometry();
  void walkInput(float step);
  void airAndLanding();
  void sprint(float step);
  void easeSpeed(float step);
  void stanceHeights();
  void lean(float step);
  void climbOrSwimVertical();
  void drown();
  void groundCheck();
  void slopeCheck();
  void move();
  void applyGravity(float step);

  bool headRoomFree(float height) const;
  float viewPitch() const;
  bool alive() const;
  float health() const;
  void playAtCamera(engine::AudioClip* clip, bool always = false) const;
  void restartCameraClip(const char* clip) const;
  void chooseLandClip(const std::string& tag);
  engine::Rigidbody* body() const;
  engine::Transform* cameraTransform() const;
  WeaponBehavior* weapon() const;

  std::string groundTag_;
  bool groundHit_ = false;  // the downward cast found ground this step
};
