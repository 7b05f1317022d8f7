// Aim-down-sights presentation: the main and weapon cameras' field of view, where the held
// weapon sits (hip, sights, sprint pose, recoil push-back, idle sway, walk bob), the sights
// sounds, the aiming look sensitivity, and the per-stance bob amounts it hands to the bobs.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class AudioClip;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class FPSPlayer;
class FPSRigidBodyWalker;
class HorizontalBob;
class InputControl;
class PlayerWeapons;
class SmoothMouseLook;
class VerticalBob;
class WeaponBehavior;

// How the aim button works.
enum class zoomType { hold = 0, toggle = 1, both = 2 };

class Ironsights : public engine::Component {
 public:
  // References (scene, or resolved when first activated).
  engine::Ref<SmoothMouseLook> SmoothMouseLookComponent;  // on CameraObj
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;      // on weaponObj
  engine::Ref<FPSRigidBodyWalker> FPSWalker;
  engine::Ref<VerticalBob> VerticalBobComponent;
  engine::Ref<HorizontalBob> HorizontalBobComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the current weapon (set by switching)
  engine::Ref<engine::GameObject> playerObj, weaponObj, CameraObj;
  engine::Ref<engine::GameObject> WeapCameraObj;  // the camera that draws the held weapon
  engine::Ref<engine::GameObject> gun, gunObj;    // the current weapon (set by switching)

  // Weapon position (local metres).
  float nextPosX = 0, nextPosY = 0, nextPosZ = 0;
  float newPosX = 0, newPosY = 0, newPosZ = 0;
  float zPosRecNext = 0, zPosRec = 0;  // recoil push-back along z
  engine::Vec3 dampVel{0};
  float recZDamp = 0;
  engine::Vec3 tempGunPos{0};
  float yDampSpeed = 0, zDampSpeed = 0;  // smooth times, s
  float horizontalGunPosAmt = -0.02f;
  float weaponSprintXPositionAmt = 0;
  float gunRunSide = 1, gunRunUp = 1;
  float gunup = 0.015f;
  float sprintBob = 0;  // bob divisor: 96, 128 or 216
  float sprintBobAmtX = 0, sprintBobAmtY = 0;
  float bobDir = 0;
  float bobMove = 0, sideMove = 0;
  float switchMove = 0;  // written by the inventory
  float climbMove = 0;   // written by the weapon
  float jumpmove = 0;
  float jumpAmt = 0;  // landing dip (written by CameraKick)
  float idleX = 0, idleY = 0;
  float side = 0, raise = 0;  // turn lag (written by GunSway)
  float gunAnimTime = 0;      // the weapon's sprint clip, normalised
  float proneSwayX = 0, proneSwayY = 0;

  // Field of view (degrees) and aiming.
  float defaultFov = 75;
  float sprintFov = 85;
  float weaponCamFovDiff = 20;
  float nextFov = 75, newFov = 75;
  float FovSmoothSpeed = 0.15f;
  float dampFOV = 0;
  zoomType zoomMode = zoomType::both;
  float zoomSensitivity = 0.5f;
  engine::AudioClip* sightsUpSnd = nullptr;
  engine::AudioClip* sightsDownSnd = nullptr;
  bool zoomSfxState = true;    // the next sights sound is the sights-up one
  bool reloading = false;      // the weapon reloads
  float sprintStrafeRoll = 2;  // camera roll (degrees) per unit of side input while sprinting
  float walkStrafeRoll = 1;    // ... while walking
  bool cameraIdleBob = true;
  bool cameraSwimBob = true;

  // Bob parameters by stance.
  float WalkHorizontalBobAmount = 0.11f, WalkVerticalBobAmount = 0.075f,
        WalkBobPitchAmount = 0.0175f, WalkBobRollAmount = 0.01f, WalkBobYawAmount = 0.01f,
        WalkBobSpeed = 12;
  float CrouchHorizontalBobAmount = 0.11f, CrouchVerticalBobAmount = 0.075f,
        CrouchBobPitchAmount = 0.025f, CrouchBobRollAmount = 0.055f, CrouchBobYawAmount = 0.055f,
        CrouchBobSpeed = 8;
  float ProneHorizontalBobAmount = 0.25f, ProneVerticalBobAmount = 0.075f,
        ProneBobPitchAmount = 0.04f, ProneBobRollAmount = 0.03f, ProneBobYawAmount = 0.1f,
        ProneBobSpeed = 8;
  float ZoomHorizontalBobAmount = 0.016f, ZoomVerticalBobAmount = 0.0075f,
        ZoomBobPitchAmount = 0.001f, ZoomBobRollAmount = 0.008f, ZoomBobYawAmount = 0.008f,
        ZoomBobSpeed = 8;
  float SprintHorizontalBobAmount = 0.135f, SprintVerticalBobAmount = 0.16f,
        SprintBobPitchAmount = 0.12f, SprintBobRollAmount = 0.075f, SprintBobYawAmount = 0.075f,
        SprintBobSpeed = 19;
  // Current bob amounts, eased towards the stance's row.
  float GBamt = 0.075f, HBamt = 0.075f, HPamt = 0.1f, HRamt = 0.125f, HYamt = 0.125f;

  void awake() override;
  void start() override;
  void update() override;

  // Whether this frame showed the sights up (all the conditions held).
  bool sightsUp() const { return sightsUp_; }

 private:
  struct BobRow {
    float horizontal, vertical, pitch, roll, yaw;
  };
  void resolveReferences();
  engine::Camera* mainCamera();
  engine::Camera* weaponCamera() const;
  void smoothPosition(float dt);
  void fieldOfView(float dt);
  void recoilPushBack(const WeaponBehavior& w);
  void poseByMovement(const WeaponBehavior& w, float dt);
  void sprintPose(const WeaponBehavior& w, float dt);
  void walkPose(const WeaponBehavior& w, float dt);
  void bobScales(const WeaponBehavior& w);
  void writeGunPosition();
  void jumpMove();
  bool sightsCondition(const WeaponBehavior& w) const;
  void aimPose(const WeaponBehavior& w, float k, float b);
  void hipPose(const WeaponBehavior& w, float k, float b);
  void hipBob(const WeaponBehavior& w, float k);
  void easeTowards(const BobRow& row, float k);
  void decay(float k);
  void handOver(float k, float verticalSpeed, float horizontalSpeed);
  void playSightsSound(engine::AudioClip* clip);

  engine::Ref<engine::GameObject> mainCam_;
  bool sightsUp_ = false;
};
