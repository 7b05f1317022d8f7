// One weapon of the player's rig: when the trigger makes a shot (automatic, single-shot and
// burst, rate, readiness after drawing and sprinting), the magazine and reserve with their
// reloads, the shot rays with spread and what they hit, recoil, muzzle flash, spent cases, and
// the sprint pose. Only the weapon the inventory has drawn runs.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
class Animation;
class AnimationState;
class AudioClip;
class AudioSource;
class CapsuleCollider;
class GameObject;
class Light;
class MeshRenderer;
class ParticleEmitter;
class Transform;
struct RaycastHit;
}  // namespace engine

class AmmoText;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponEffects;

class WeaponBehavior : public engine::Component {
 public:
  static constexpr int kWaterPassLayer = 18;  // left out of the second ray through water
  static constexpr float kSwitchFreeze = 2;   // s after a level loads without switch effects

  // Identity and inventory.
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;   // the weapon rig (the parent at start)
  engine::Prefab weaponDropObj;                // thrown when the weapon is dropped
  engine::Ref<engine::GameObject> cameraObj;   // not used
  engine::Ref<engine::GameObject> weaponMesh;  // the model: "Fire", "Reload", "Ready", "Neutral"
  bool haveWeapon = false;                     // the player owns it
  int weaponNumber = 0;                        // slot in PlayerWeapons::weaponOrder
  bool droppable = true;
  bool addsToTotalWeaps = true;
  bool dropWillDupe = false;
  bool showAimingCrosshair = true;
  bool unarmed = false;  // the empty-hands slot: does nothing

  // Ammunition.
  int bulletsLeft = 0;       // in the magazine
  int bulletsPerClip = 30;   // magazine size
  int ammo = 150;            // reserve
  int maxAmmo = 999;         // reserve cap
  int bulletsToReload = 50;  // per reload step; = bulletsPerClip: whole magazine, less: shells
  int bulletsNeeded = 0;     // magazine space at the last reload step
  int bulletsReloaded = 0;   // rounds loaded so far in a shell-by-shell reload

  // Damage and shot.
  int damage = 10;  // per ray hit
  int force = 200;  // physics push per hit
  float range = 100;
  float fireRate = 0.097f;  // s between shots at least
  int projectileCount = 1;  // rays per shot (pellets)
  int hitCount = 0;         // flesh hits in the current shot
  float shotSpread = 0;     // spread of one ray, tangent units
  float shotSpreadAmt = 0;  // spread in effect for the last ray
  int bulletMask = 0;       // layers shots hit
  int liquidMask = 0;       // bulletMask without layer 18: the second ray through water
  bool silentShots = false;
  bool fireableUnderwater = true;

  // Fire modes.
  bool fireModeSelectable = false;
  bool semiAuto = false;  // one shot per trigger press
  bool semiState = false;
  bool burstFire = false;
  bool burstAndAuto = false;  // the mode switch cycles through burst too
  int burstShots = 3;
  bool burstState = false;
  int burstShotsFired = 0;
  bool burstHold = false;

  // Timing (s; times are game times).
  float shootStartTime = -1;  // the last shot
  float readyTime = 0.6f;     // no shot before startTime + this after drawing
  float startTime = 0;        // last drawn
  float recoveryTime = 0;     // came back from sprinting
  float recoveryTimeAmt = 0;  // 0.2 pistol-style, else 0.4
  float reloadTime = 1.75f;   // whole magazine; or per shell step
  float reloadStartTime = 0, reloadEndTime = 0;
  float reloadLastTime = 1.2f;  // closing animation of a shell reload
  float reloadLastStartTime = 0;
  bool lastReload = false;         // the closing animation runs
  bool sprintReloadState = false;  // rounds credited early, or a manual reload was asked for
  bool cantFireState = false;      // the dry-fire click may sound
  bool waterFireState = false;
  float meleeSwingDelay = 0;  // s from swing to hit test; 0 for guns
  bool swingSide = false;     // next melee swing from the right

  // Animation speeds.
  float fireAnimSpeed = 1, reloadAnimSpeed = 1.15f, shellRldAnimSpeed = 0.7f, readyAnimSpeed = 1;
  bool PistolSprintAnim = false;  // "PistolSprinting" instead of "RifleSprinting"

  // State.
  bool canShoot = true;     // raised: may fire
  bool shooting = false;    // a shot in the last 0.4 s
  bool sprintState = true;  // false while lowered for sprinting
  bool sprintAnimState = false;
  float horizontal = 0, vertical = 0;  // the walker's inputX, inputY

  // Recoil and kick (degrees).
  float kickUp = 7, kickSide = 2, kickUpAmt = 0, kickSideAmt = 0;
  engine::Quat kickRotation{1, 0, 0, 0};
  bool useViewClimb = false;
  float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;
  bool useRecoilIncrease = false;
  int shotsBeforeRecoil = 4;
  float viewKickIncrease = 1.75f, aimDirRecoilIncrease = 2;
  int bulletsJustFired = 0;  // shots in this string, reset 0.75 s after the last

  // Muzzle and barrel effects.
  engine::Ref<engine::GameObject> muzzleFlash;  // carries a MeshRenderer
  engine::Color muzzleFlashColor{1, 1, 1, 0};
  float muzzleFlashReduction = 6.5f;  // alpha per second
  engine::Ref<engine::GameObject> muzzleLightObj;
  float muzzleLightDelay = 0.1f, muzzleLightReduction = 100;
  engine::Ref<engine::ParticleEmitter> muzzleSmokeParticles;
  engine::Color muzzleSmokeColor{1, 1, 1, 1};
  float muzzleSmokeAlpha = 0.25f;
  bool useBarrelSmoke = true;
  int barrelSmokeShots = 0;
  engine::Ref<engine::ParticleEmitter> barrelSmokeParticles;
  engine::Ref<engine::GameObject> barrelSmokePos;
  bool emitBarrelSmoke = false;
  float barrelSmokeTime = 0;

  // Sights and view motion (read by the sights and the sway).
  bool canZoom = true;
  float zoomFOV = 55;
  float weaponUnzoomXPosition = -0.02f, weaponUnzoomYPosition = 0.0127f, weaponUnzoomZPosition = 0;
  float weaponZoomXPosition = -0.07f, weaponZoomYPosition = 0.032f, weaponZoomZPosition = 0;
  float weaponSprintXPosition = 0.075f, weaponSprintYPosition = 0.0075f, weaponSprintZPosition = 0;
  float swayAmountUnzoomed = 1, swayAmountZoomed = 1;
  float sprintBobAmountX = 1, sprintBobAmountY = 1, walkBobAmountX = 1, walkBobAmountY = 1,
        proneBobAmountX = 1, proneBobAmountY = 1;
  float kickBackAmtUnzoom = -0.025f, kickBackAmtZoom = -0.0175f;
  engine::Vec3 gunAnglesTarget{0}, gunAngles{0}, gunAngleVel{0};

  // Spent cases.
  engine::Prefab shellPrefabRB, shellPrefabMesh;
  engine::Ref<engine::GameObject> shellEjectPosition;
  engine::Vec3 shellEjectDirection{0};
  engine::Vec3 shellScale{1, 1, 1};
  float shellEjectDelay = 0, shellForce = 0.2f, shellUp = 0.75f, shellSide = 1, shellForward = 0.1f,
        shellRotateUp = 0.25f, shellRotateSide = 0.25f;
  int shellDuration = 5;  // s

  // Sounds; firefx and otherfx are the rig's first and second audio sources.
  engine::AudioClip* fireSnd = nullptr;
  engine::AudioClip* reloadSnd = nullptr;
  engine::AudioClip* reloadLastSnd = nullptr;
  engine::AudioClip* noammoSnd = nullptr;  // dry fire and the mode-switch click
  engine::AudioClip* readySnd = nullptr;
  engine::Ref<engine::AudioSource> firefx, otherfx;

  // Resolved when first activated.
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<SmoothMouseLook> MouseLookComponent;
  engine::Ref<WeaponEffects> WeaponEffectsComponent;
  engine::Ref<engine::CapsuleCollider> capsule;
  engine::Ref<engine::GameObject> ammoGuiObj;  // the inventory's read-out instance
  engine::Ref<AmmoText> AmmoText1;
  std::vector<engine::Ref<AmmoText>> AmmoText2;  // every AmmoText in it; the second is written

  void awake() override;
  void onEnable() override;
  void update() override;
  void fixedUpdate() override;

  // Tries to fire one shot now.
  void Fire();
  // One ray's world direction, with spread (not normalised).
  engine::Vec3 SprayDirection();
  void WeaponKick();
  void HitObject(const engine::RaycastHit& hit, const engine::Vec3& direction);
  void MuzzFlash();

  // Deferred routines, started and stopped by name.
  engine::Routine FireOneShot();
  engine::Routine Reload();
  engine::Routine SpawnShell();

  // The name of the sprint clip and its state on the weapon's own clips (null without one).
  const char* sprintClipName() const;
  engine::AnimationState* sprintClip() const;
  float sprintClipTime() const;  // normalised time, 0 when there is no clip
  bool wholeMagazineReload() const { return bulletsToReload == bulletsPerClip; }
  bool isGun() const { return meleeSwingDelay == 0; }

  static void describe(engine::Methods<WeaponBehavior>& m);

 private:
  void resolveReferences();
  engine::Transform* mainCamTransform();
  void setUpGun();
  void setClipSpeeds();
  bool sightsReloading() const;
  void setSightsReloading(bool on) const;
  bool switching() const;
  bool triggerHeld() const;
  float playerHealth() const;
  bool zoomed() const;
  void playOther(engine::AudioClip* clip, float volume, float pitch);

  // Per frame.
  void fadeMuzzle(float dt);
  void manualReload();
  void trigger();
  void burst();
  void smoothGunAngles(float dt);

  // Per physics step.
  void writeReadouts();
  bool reloadControl();  // false: the step ends here
  bool cancelReload();
  void autoReload();
  void readiness();
  void raise();
  void dryFire();
  void fireModeSwitch();
  void barrelSmoke();
  void sprintAnimation();

  // Shots.
  bool fireRefusedByReload() const;
  void castGunRay(const engine::Vec3& origin, const engine::Vec3& dir);
  void castMeleeRay(const engine::Vec3& origin, const engine::Vec3& dir);
  engine::Routine meleeSwing();
  void creditMagazine();
  void loadShells();
  // The second source's own clip carries the reload sounds, so a cut reload silences it.
  void dropOtherClip();
  void playOtherClip(engine::AudioClip* clip, float pitch);

  engine::Ref<engine::GameObject> mainCam_;
  bool fireModeState = true;
};
