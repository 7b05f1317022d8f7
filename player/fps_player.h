// The player's body in a battle: hit points, damage and healing, pain and death; per frame the
// aim ray (auto-fire), the aim-down-sights state, the crosshair and use ray, bullet time and
// pause; at start the fades, the health read-out and the physics layer pairs.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"

namespace engine {
class AudioClip;
class GameObject;
class GUITexture;
class Transform;
}  // namespace engine

class GUI_Controller;
class FPSRigidBodyWalker;
class HealthText;
class InputControl;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WeaponEffects;
class WorldRecenter;

class FPSPlayer : public engine::Component {
 public:
  static constexpr float kAimRayLength = 500;  // m
  static constexpr float kFadeLength = 2;      // s, level start, restart and death fades
  static constexpr float kPainFadeLength = 0.75f;

  // Resolved when first activated.
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<InputControl> InputComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<WorldRecenter> WorldRecenterComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;    // on weaponObj
  engine::Ref<WeaponEffects> WeaponEffectsComponent;    // on weaponObj
  engine::Ref<SmoothMouseLook> MouseLookComponent;      // on the main camera's parent
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the current weapon (set by switching)

  // Scene references.
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::GameObject> NormalCamera;           // carries the aim ray
  std::vector<engine::Ref<engine::GameObject>> children;  // switched off on restart
  engine::Prefab painFadeObj, levelLoadFadeObj, healthGuiObj, CrosshairGuiObj;
  engine::Ref<GUI_Controller> guicontroller;
  int rayMask = ~0;                                 // layers of the aim and use rays
  engine::Ref<engine::GameObject> weaponCameraObj;  // not used
  engine::Ref<engine::GameObject> healthGuiObjInstance;
  engine::Ref<engine::GameObject> CrosshairGuiObjInstance;

  // Vitals.
  float hitPoints = 100;         // alive while at least 1
  float maximumHitPoints = 200;  // cap for healing
  bool regenerateHealth = false;
  float maxRegenHealth = 100;
  float healthRegenDelay = 7;  // s after the last damage
  float healthRegenRate = 25;  // health per second
  float hungerPoints = 0, thirstPoints = 0;
  bool usePlayerHunger = false, usePlayerThirst = false;  // food and drink act only when on

  // Pain and death.
  engine::TexturePtr painTexture;  // the pain flash's picture (its pixel 0,0 takes the colour)
  float painScreenKickAmt = 0.016f;
  engine::AudioClip* painLittle = nullptr;
  engine::AudioClip* painBig = nullptr;
  engine::AudioClip* painDrown = nullptr;
  engine::AudioClip* die = nullptr;
  engine::AudioClip* dieDrown = nullptr;
  engine::AudioClip* jumpfx = nullptr;       // played by the walker
  engine::AudioClip* catchBreath = nullptr;  // the walker: stamina run out
  engine::AudioClip* gasp = nullptr;         // the walker: surfacing after drowning

  // Time scale.
  bool allowBulletTime = true;
  float bulletTimeSpeed = 0.35f;
  bool bulletTimeActive = false;
  engine::AudioClip* enterBulletTimeFx = nullptr;
  engine::AudioClip* exitBulletTimeFx = nullptr;

  bool zoomed = false;  // aiming down the sights

  // Crosshair.
  bool crosshairEnabled = true;
  bool useSwapReticle = true;
  engine::TexturePtr aimingReticle, pickupReticle, swapReticle, noPickupReticle;
  bool restarting = false;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

  void ApplyDamage(float damage);
  void HealPlayer(float healAmt);
  void RefreshHealth();
  void UpdateHunger(float hungerAmt);
  void UpdateThirst(float thirstAmt);
  void Die();
  void UpdateReticle(bool reticleType);

  // Read-only views of the private state, for the HUD's dump and tests.
  float zoomDelayValue() const { return zoomDelay; }
  float timeLastDamagedValue() const { return timeLastDamaged; }
  float nextPainSoundTime() const { return gotHitTimer; }
  bool crosshairShown() const { return crosshairVisibleState; }
  const engine::Color& reticleColorValue() const { return reticleColor; }

  static void describe(engine::Methods<FPSPlayer>& m);

 private:
  void resolveReferences();
  void ignoreLayerPairs();
  void createStartObjects();
  void startFade(bool fadeIn);
  void writeHealth(float value);
  void colourReadout();
  void playAtCamera(engine::AudioClip* clip);
  engine::Vec3 cameraPosition();
  std::vector<HealthText*> readouts() const;
  engine::GUITexture* crosshair() const;

  void toggles();
  void easeTimeScale();
  void zoomTiming();
  void aimRay();
  void zoomStateMachine();
  void crosshairVisibility(const WeaponBehavior* w);
  void useRay(const WeaponBehavior* w);
  engine::TexturePtr reticleFor(engine::GameObject& usable) const;
  void painSound(float damage);
  void screenKick(float damage);

  // The main camera's transform, found again whenever the camera was not there yet.
  engine::Transform* mainCamTransform();

  engine::Ref<engine::GameObject> mainCam_;
  float timeLastDamaged = 0;
  float maxHungerPoints = 100, maxThirstPoints = 100;
  float lastHungerTime = 0, lastThirstTime = 0;
  float gotHitTimer = -1;
  engine::Color PainColor{0.221f, 0, 0, 0.44f};
  engine::Color painFadeColor{0, 0, 0, 0};
  float pausedTime = 1;
  float zoomDelay = 0.4f;
  float zoomStart = -2;
  float zoomEnd = 0;
  bool zoomStartState = false;
  bool zoomEndState = false;
  bool zoomBtnState = true;
  float zoomStopTime = 0;
  bool crosshairVisibleState = true;
  bool crosshairTextureState = false;
  engine::TexturePtr pickupTex;
  engine::Color pickupReticleColor{1, 1, 1, 1};
  engine::Color reticleColor{1, 1, 1, 1};
  bool pickUpBtnState = true;
  bool autoFired_ = false;  // the aim ray pressed the trigger
};
