/*
 * Runs the player's vitals, zoom, crosshair, pick-up ray and time scale, working with the walker,
 * weapon and HUD components that awake looks up. update handles pause, bullet time, regeneration
 * and automatic fire; fixedUpdate handles quitting, restarting, zoom, crosshair visibility and the
 * use ray. Damage and healing change hitPoints and then write it to the read-outs, and damage that
 * takes it below 1 sends Die. From then on healing, food, drink and further damage are ignored.
 * crosshairTextureState records whether the crosshair object currently shows the aiming texture or
 * a pick-up one.
 */
#include "player/fps_player.h"

#include <algorithm>
#include <cmath>

#include "game/game_layers.h"
#include "game/mission_state.h"
#include "game/sound_rule.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/gui_texture.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "player/fps_rigid_body_walker.h"
#include "player/health_text.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/level_load_fade.h"
#include "player/pain_fade.h"
#include "player/pickup_reticles.h"
#include "player/player_weapons.h"
#include "player/press_mode.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_behavior.h"
#include "player/weapon_effects.h"
#include "player/world_recenter.h"

namespace {

constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};

// Layer pairs that never collide: the player against explosion markers, fruit against the
// player and enemies, radar blips against everything they could touch.
constexpr int kIgnoredPairs[][2] = {{11, 12}, {12, 12}, {11, 9}, {9, 13}, {8, 2},
                                    {8, 13},  {8, 12},  {8, 11}, {8, 10}, {8, 9}};

// A kick of at least 50 either way, or none.
int kickComponent() {
  // Small draws are pushed outwards so that a kick is noticeable: 30 becomes 50 and -12 becomes
  // -50, while 70 stays 70. A draw of 0 passes through and gives no kick on that axis.
  int v = engine::Random::range(-100, 100);
  if (v >= 1 && v <= 49) return 50;
  if (v <= -1 && v >= -49) return -50;
  return v;
}

}  // namespace

void FPSPlayer::describe(engine::Methods<FPSPlayer>& m) {
  m.message("ApplyDamage", &FPSPlayer::ApplyDamage);
  m.message("HealPlayer", &FPSPlayer::HealPlayer);
  m.message("RefreshHealth", &FPSPlayer::RefreshHealth);
  m.message("UpdateHunger", &FPSPlayer::UpdateHunger);
  m.message("UpdateThirst", &FPSPlayer::UpdateThirst);
  // ApplyDamage reaches Die through this name, so without the entry a dead player would get no
  // death sound or fade.
  m.message("Die", &FPSPlayer::Die);
  m.message("UpdateReticle", &FPSPlayer::UpdateReticle);
}

// ---------------------------------------------------------------- references and start

engine::Transform* FPSPlayer::mainCamTransform() {
  // The camera is remembered after the first lookup and searched for again once that object is
  // gone. The result can still be null, so callers have to test it.
  if (engine::GameObject* cam = mainCam_.get()) return &cam->transform();
  if (engine::Camera* cam = engine::Camera::main()) {
    mainCam_ = &cam->gameObject();
    return &cam->transform();
  }
  return nullptr;
}

engine::Vec3 FPSPlayer::cameraPosition() {
  engine::Transform* cam = mainCamTransform();
  // Without a camera the player's own position stands in, so sounds still have a place to play.
  return cam ? cam->position() : transform().position();
}

void FPSPlayer::playAtCamera(engine::AudioClip* clip) {
  if (!clip || !SoundRule::effectsOn()) return;
  engine::AudioSource::playClipAtPoint(clip, cameraPosition());
}

void FPSPlayer::resolveReferences() {
  IronsightsComponent = getComponent<Ironsights>();
  InputComponent = getComponent<InputControl>();
  FPSWalkerComponent = getComponent<FPSRigidBodyWalker>();
  WorldRecenterComponent = getComponent<WorldRecenter>();
  if (engine::GameObject* weapons = weaponObj.get()) {
    PlayerWeaponsComponent = weapons->getComponent<PlayerWeapons>();
    WeaponEffectsComponent = weapons->getComponent<WeaponEffects>();
  }
  // The mouse look sits on the camera's parent, so it can't be found before the camera exists and
  // is attached there. That is why start tries again when this comes up empty.
  if (engine::Transform* cam = mainCamTransform(); cam && cam->parent()) {
    MouseLookComponent = cam->parent()->gameObject().getComponent<SmoothMouseLook>();
  }
}

void FPSPlayer::ignoreLayerPairs() {
  for (const auto& pair : kIgnoredPairs) engine::Physics::ignoreLayerCollision(pair[0], pair[1]);
}

void FPSPlayer::startFade(bool fadeIn) {
  if (!levelLoadFadeObj) {
    engine::logWarning("FPSPlayer: no level fade template");
    return;
  }
  engine::GameObject* fade = engine::instantiate(levelLoadFadeObj);
  fade->setTag("fadein");
  if (auto* f = fade->getComponent<LevelLoadFade>())
    f->FadeAndLoadLevel(kBlack, kFadeLength, fadeIn);
}

void FPSPlayer::createStartObjects() {
  startFade(true);
  if (healthGuiObj) {
    engine::GameObject* gui =
        engine::instantiate(healthGuiObj, engine::vec3::zero, transform().rotation());
    gui->setActive(true);
    healthGuiObjInstance = gui;
  }
  if (CrosshairGuiObj) {
    CrosshairGuiObjInstance =
        engine::instantiate(CrosshairGuiObj, {0.5f, 0.5f, 0}, engine::kIdentity);
  }
  engine::GUITexture* cross = crosshair();
  if (cross) cross->texture = aimingReticle;
  pickupReticleColor.a = 0.5f;
  if (!crosshairEnabled) {
    // Hidden by alpha rather than by removing the object, because the same object also shows the
    // pick-up reticles, which use their own colour.
    reticleColor.a = 0;
    if (cross) cross->color = reticleColor;
  } else {
    reticleColor.a = 0.25f;
  }
  for (HealthText* text : readouts()) text->healthGui = hitPoints;
}

void FPSPlayer::awake() {
  resolveReferences();
  engine::Time::setTimeScale(1);
  ignoreLayerPairs();
  createStartObjects();
}

void FPSPlayer::start() {
  // The camera chain wakes after the body; look it up again now that every object is up.
  if (!MouseLookComponent) resolveReferences();
}

std::vector<HealthText*> FPSPlayer::readouts() const {
  std::vector<HealthText*> out;
  if (engine::GameObject* gui = healthGuiObjInstance.get()) {
    out = gui->getComponentsInChildren<HealthText>(true);
    // At most two read-outs are driven. colourReadout tints only the first, so their order in the
    // template matters.
    if (out.size() > 2) out.resize(2);
  }
  return out;
}

engine::GUITexture* FPSPlayer::crosshair() const {
  engine::GameObject* cross = CrosshairGuiObjInstance.get();
  return cross ? cross->getComponent<engine::GUITexture>() : nullptr;
}

// ---------------------------------------------------------------- every frame

void FPSPlayer::update() {
  toggles();
  zoomTiming();
  if (regenerateHealth && hitPoints < maxRegenHealth &&
      engine::Time::time() > timeLastDamaged + healthRegenDelay) {
    // HealPlayer caps at maximumHitPoints, not at maxRegenHealth, so the last step can pass
    // maxRegenHealth by up to one frame's healing.
    HealPlayer(healthRegenRate * engine::Time::deltaTime());
  }
  aimRay();
}

void FPSPlayer::toggles() {
  engine::AudioSource* source = getComponent<engine::AudioSource>();
  const InputControl* input = InputComponent.get();
  if (input && input->pausePress) {
    if (engine::Time::timeScale() > 0) {
      // The running scale is kept so that a pause during bullet time resumes at the slowed speed
      // instead of at 1.
      pausedTime = engine::Time::timeScale();
      engine::Time::setTimeScale(0);
    } else {
      engine::Time::setTimeScale(pausedTime);
    }
  }
  if (!allowBulletTime) return;
  if (input && input->bulletTimePress) {
    bulletTimeActive = !bulletTimeActive;
    engine::AudioClip* fx = bulletTimeActive ? enterBulletTimeFx : exitBulletTimeFx;
    if (source && fx && SoundRule::effectsOn()) source->playOneShot(fx, 1.0f);
  }
  // Slows this source's sounds along with the game: at a time scale of 0.5 they play at half
  // pitch.
  if (source) source->pitch = engine::Time::timeScale();
  easeTimeScale();
}

void FPSPlayer::easeTimeScale() {
  const float scale = engine::Time::timeScale();
  // In the frame of the pause press the time step can still be above zero, and easing would then
  // lift the scale off 0 again.
  if (scale <= 0) return;
  const float step = 3 * engine::Time::deltaTime();
  if (bulletTimeActive) {
    engine::Time::setTimeScale(engine::mathf::moveTowards(scale, bulletTimeSpeed, step));
  } else if (1 - std::fabs(scale) > 0.05f) {
    engine::Time::setTimeScale(engine::mathf::moveTowards(scale, 1, step));
  } else {
    // Close to normal speed the scale snaps instead of creeping: coming from 0.5 it climbs by
    // three times the frame time until it reaches 0.95, then jumps to 1. A scale above 1 also
    // lands here.
    engine::Time::setTimeScale(1);
  }
}

void FPSPlayer::zoomTiming() {
  const Ironsights* sights = IronsightsComponent.get();
  if (!sights) return;
  // Read again each frame, so a zoom mode changed during play takes effect. zoomStateMachine uses
  // the delay to tell a tap from a hold.
  zoomDelay = press_mode::toggleDelay(sights->zoomMode);
}

void FPSPlayer::aimRay() {
  InputControl* input = InputComponent.get();
  engine::GameObject* eye = NormalCamera.get();
  if (!input || !eye) return;
  engine::RaycastHit hit;
  const engine::Transform& t = eye->transform();
  const bool found =
      engine::Physics::raycast(t.position(), t.forward(), hit, kAimRayLength, rayMask);
  const bool enemy = found && hit.gameObject && hit.gameObject->layer() == layers::kEnemy;
  // The weapon fires by itself while an enemy is in view. It presses the trigger but never
  // lets go of a held fire button: only its own press ends when the enemy leaves the view.
  if (enemy) {
    if (!input->fireHold) autoFired_ = true;
    input->fireHold = true;
  } else if (autoFired_) {
    // The real button state takes over, so a fire button the player pressed in the meantime keeps
    // firing.
    input->fireHold = input->fireButtonHeld();
    autoFired_ = false;
  }
  if (found) engine::log(engine::str("发射射线", input->fireHold));
}

// ---------------------------------------------------------------- every physics step

void FPSPlayer::fixedUpdate() {
  const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
  const WeaponBehavior* w = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
  const InputControl* input = InputComponent.get();
  if (input && input->exitHold) gameObject().engine().quit();
  if (input && input->restartHold && !restarting) {
    // A restart asked for during a pause or in bullet time begins at normal speed.
    engine::Time::setTimeScale(1);
    startFade(false);
    // Latched, so holding the button through the following physics steps doesn't start another
    // fade.
    restarting = true;
    for (auto& child : children) {
      if (engine::GameObject* go = child.get()) {
        for (engine::Component* c : go->getComponentsInChildren<engine::Component>(true)) {
          c->setEnabled(false);
        }
      }
    }
  }
  // The zoom is settled first because crosshairVisibility reads zoomed and zoomStopTime. useRay
  // comes last, so a pick-up reticle it sets replaces the colour chosen just before.
  zoomStateMachine();
  crosshairVisibility(w);
  useRay(w);
}

void FPSPlayer::zoomStateMachine() {
  const InputControl* input = InputComponent.get();
  const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
  const WeaponBehavior* w = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
  const Ironsights* sights = IronsightsComponent.get();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const float now = engine::Time::time();
  const float scale = engine::Time::timeScale();
  // Reloading, crawling, a hidden weapon or a weapon that can't zoom all count as letting go of
  // the zoom button.
  const bool wanted = input && input->zoomHold && w && w->canZoom &&
                      !(sights && sights->reloading) && !(walker && walker->proneMove) &&
                      !(walker && walker->hideWeapon);
  if (wanted && !zoomStartState) {
    zoomStart = now;
    zoomStartState = true;
    zoomEndState = false;
    // zoomEnd is not later than now, so with a delay above zero each new press flips the zoom.
    if (zoomEnd - now < zoomDelay * scale) zoomed = !zoomed;
  }
  if (!wanted && !zoomEndState) {
    zoomEnd = now;
    zoomEndState = true;
    zoomStartState = false;
    // Only a press longer than the delay ends the zoom on release. With a delay of 0.4 s, a tap of
    // 0.2 s leaves the zoom on until the next press flips it off, while a hold of 1 s ends on
    // letting go. At a time scale of 0.5 the limit shrinks to 0.2 s.
    if (now - zoomStart > zoomDelay * scale) zoomed = false;
  }
  if (walker && walker->proneMove) {
    // Crawling ends even a zoom left on by a tap. The flags are left as after a release, so a
    // button still held counts as a new press once the crawling stops.
    zoomEndState = true;
    zoomStartState = false;
    zoomed = false;
  }
  if (zoomed) {
    zoomBtnState = false;
  } else if (!zoomBtnState) {
    // Stamped once on leaving the zoom, not every step; crosshairVisibility waits 0.2 s from this
    // moment before it shows the crosshair again.
    zoomStopTime = now;
    zoomBtnState = true;
  }
}

void FPSPlayer::crosshairVisibility(const WeaponBehavior* w) {
  engine::GUITexture* cross = crosshair();
  const Ironsights* sights = IronsightsComponent.get();
  const bool reloading = sights && sights->reloading;
  const float now = engine::Time::time();
  if (!reloading && !zoomed) {
    // A weapon whose bulletsToReload differs from its clip size must also wait out reloadLastTime,
    // counted from its last reload start, before the crosshair returns.
    const bool reloadDone = !w || w->bulletsToReload == w->bulletsPerClip ||
                            now > w->reloadLastStartTime + w->reloadLastTime;
    if (reloadDone && !crosshairVisibleState && now > zoomStopTime + 0.2f) {
      if (cross) cross->setEnabled(true);
      crosshairVisibleState = true;
    }
  } else if (w && w->meleeSwingDelay == 0 && !w->unarmed && crosshairVisibleState) {
    // Reached while reloading or zooming. Weapons with a melee swing delay and bare hands keep
    // their crosshair.
    if (cross) cross->setEnabled(false);
    crosshairVisibleState = false;
  }
  reticleColor.a = crosshairEnabled && (!w || w->showAimingCrosshair) ? 0.25f : 0.0f;
  // While a pick-up reticle is showing, the colour belongs to UpdateReticle and must not be
  // overwritten here.
  if (cross && !crosshairTextureState) cross->color = reticleColor;
}

void FPSPlayer::useRay(const WeaponBehavior* w) {
  const Ironsights* sights = IronsightsComponent.get();
  const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const InputControl* input = InputComponent.get();
  const float now = engine::Time::time();
  if (!input || !walker) return;
  if ((sights && sights->reloading) || (w && w->lastReload) || (weapons && weapons->switching) ||
      walker->holdingObject || (walker->canRun && walker->inputY != 0) ||
      now <= walker->sprintStopTime + 0.4f) {
    return;
  }
  engine::Transform* cam = mainCamTransform();
  engine::RaycastHit hit;
  // The reach grows with playerHeightMod: a value of 0.4 gives a ray of 2.5.
  const bool found = cam && engine::Physics::raycast(cam->position(), cam->forward(), hit,
                                                     walker->playerHeightMod + 2.1f, rayMask);
  if (found && hit.gameObject && hit.gameObject->compareTag("Usable")) {
    if (pickUpBtnState && input->useHold) {
      using engine::SendMessageOptions;
      // A usable object may answer either message, so a missing receiver for one of them is no
      // error.
      hit.gameObject->sendMessageUpwards("PickUpItem", {}, SendMessageOptions::DontRequireReceiver);
      hit.gameObject->sendMessageUpwards("ActivateObject", {},
                                         SendMessageOptions::DontRequireReceiver);
      // One press uses one object. The flag comes back only after the ray has left usable objects
      // and the use button is up.
      pickUpBtnState = false;
      walker->cancelSprint = true;
    }
    // Skipped right after a use, so the texture already chosen stays instead of being worked out
    // from an object that was just picked up.
    if (pickUpBtnState) pickupTex = reticleFor(*hit.gameObject);
    UpdateReticle(false);
    return;
  }
  // Looking away takes two steps: the first puts the aiming reticle back, and the next one,
  // finding it back, rearms the pick-up if the button is up.
  if (!crosshairTextureState) {
    pickUpBtnState = !input->useHold;
  } else {
    UpdateReticle(true);
  }
}

engine::TexturePtr FPSPlayer::reticleFor(engine::GameObject& usable) const {
  if (const auto* pickup = usable.getComponent<WeaponPickupReticle>()) {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    const WeaponBehavior* v = nullptr;
    // weaponNumber comes from the level's object, so it is checked before it indexes weaponOrder.
    // A number out of range leaves v null and shows the plain pick-up reticle.
    if (weapons && pickup->weaponNumber >= 0 &&
        static_cast<std::size_t>(pickup->weaponNumber) < weapons->weaponOrder.size()) {
      if (engine::GameObject* go =
              weapons->weaponOrder[static_cast<std::size_t>(pickup->weaponNumber)].get()) {
        v = go->getComponent<WeaponBehavior>();
      }
    }
    const engine::TexturePtr own =
        pickup->weaponPickupReticle ? pickup->weaponPickupReticle : pickupReticle;
    if (!weapons || !v) return own;
    const bool obtainable = !v->haveWeapon && !v->dropWillDupe;
    // With every slot taken, say 4 of 4, a new weapon that needs a slot shows the swap reticle if
    // that is enabled. Otherwise a pick-up that disappears on use shows its own reticle, and a
    // permanent one shows that it can't be taken.
    if (weapons->totalWeapons == weapons->maxWeapons && v->addsToTotalWeaps) {
      if (obtainable && useSwapReticle) return swapReticle;
      if (pickup->removeOnUse) return own;
      return noPickupReticle;
    }
    // With room left, or for a weapon that takes no slot, one already owned still shows its own
    // reticle if the pick-up disappears on use.
    return obtainable || pickup->removeOnUse ? own : noPickupReticle;
  }
  if (const auto* health = usable.getComponent<HealthPickupReticle>()) {
    return health->healthPickupReticle ? health->healthPickupReticle : pickupReticle;
  }
  if (const auto* ammo = usable.getComponent<AmmoPickupReticle>()) {
    return ammo->ammoPickupReticle ? ammo->ammoPickupReticle : pickupReticle;
  }
  return pickupReticle;
}

// True shows the aiming crosshair, false the texture in pickupTex, so pickupTex has to be set
// before a call with false. The flag changes even without a crosshair object, because useRay
// relies on it to rearm the pick-up.
void FPSPlayer::UpdateReticle(bool reticleType) {
  engine::GUITexture* cross = crosshair();
  if (reticleType) {
    if (cross) {
      cross->texture = aimingReticle;
      cross->color = reticleColor;
    }
    crosshairTextureState = false;
  } else {
    if (cross) {
      cross->texture = pickupTex;
      cross->color = pickupReticleColor;
    }
    crosshairTextureState = true;
  }
}

// ---------------------------------------------------------------- vitals

void FPSPlayer::writeHealth(float value) {
  std::vector<HealthText*> texts = readouts();
  // A rig built without the read-out template still tells the HUD.
  if (texts.empty()) GUI_ControllerState::health = value;
  for (HealthText* text : texts) text->healthGui = value;
}

void FPSPlayer::colourReadout() {
  std::vector<HealthText*> texts = readouts();
  if (texts.empty()) return;
  auto* label = texts.front()->getComponent<engine::GUIText>();
  if (!label) return;
  // The unrounded health decides: 25.4 is shown as 25 but is still yellow.
  if (hitPoints <= 25) {
    label->color = kRed;
  } else if (hitPoints <= 40) {
    label->color = kYellow;
  } else {
    label->color = texts.front()->textColor;
  }
}

void FPSPlayer::ApplyDamage(float damage) {
  // Dead means below 1, not 0, so 0.6 counts as dead. Leaving here also keeps later hits from
  // sending Die again.
  if (hitPoints < 1) return;
  timeLastDamaged = engine::Time::time();
  hitPoints -= damage;
  writeHealth(engine::mathf::roundHalfEven(hitPoints));
  colourReadout();
  if (painFadeObj) {
    engine::GameObject* flash = engine::instantiate(painFadeObj);
    painFadeColor = PainColor;
    // The flash grows with the hit: 2 damage gives an alpha of 0.4, and 5 damage already gives 1.
    painFadeColor.a = damage / 5;
    if (auto* fade = flash->getComponent<PainFade>()) {
      fade->FadeIn(painFadeColor, painTexture, kPainFadeLength);
    }
  }
  // Runs after the subtraction, so the low-health test sees what this hit left: 10 damage from 45
  // leaves 35, below 40, and plays painBig.
  painSound(damage);
  screenKick(damage);
  if (hitPoints < 1) {
    engine::log("player dead");
    gameObject().sendMessage("Die");
  }
}

void FPSPlayer::painSound(float damage) {
  const float now = engine::Time::time();
  // gotHitTimer is the earliest time for the next pain sound, 0.5 to 0.75 s after the last one, so
  // a burst of hits shares one sound.
  if (now <= gotHitTimer) return;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (walker && walker->holdingBreath) {
    if (painDrown) {
      playAtCamera(painDrown);
      gotHitTimer = now + engine::Random::range(0.5f, 0.75f);
    }
    // While the breath is held the ordinary pain sounds stay off, even when there is no drowning
    // clip.
    return;
  }
  if (painBig && painLittle) {
    playAtCamera(damage > 30 || hitPoints < 40 ? painBig : painLittle);
    gotHitTimer = now + engine::Random::range(0.5f, 0.75f);
  }
}

void FPSPlayer::screenKick(float damage) {
  engine::Transform* cam = mainCamTransform();
  if (!cam) return;
  const float first = static_cast<float>(kickComponent());
  const float second = static_cast<float>(kickComponent());
  const engine::Vec3 target = cam->localEulerAngles() - engine::Vec3(first, second, 0);
  float amount = damage / (painScreenKickAmt * 10);
  if (zoomed) amount /= 3;
  // The amount is the share of the way towards the kicked rotation. If painScreenKickAmt is 16, 20
  // damage gives 20 / 160 = 0.125, or about 0.042 when zoomed. The cap keeps a huge hit to 15
  // percent of the way; CameraKick::turnCamera then eases the view back.
  amount = engine::mathf::clamp(amount, 0.0f, 0.15f);
  cam->setLocalRotation(engine::slerp(cam->localRotation(), engine::euler(target), amount));
}

void FPSPlayer::HealPlayer(float healAmt) {
  // The dead can't be healed, which also stops the regeneration in update from bringing the player
  // back.
  if (hitPoints < 1) return;
  hitPoints = std::min(hitPoints + healAmt, maximumHitPoints);
  // Only the shown number is rounded. hitPoints keeps its fraction, or the small amounts
  // regenerated each frame would be lost.
  writeHealth(engine::mathf::roundHalfEven(hitPoints));
  colourReadout();
}

void FPSPlayer::RefreshHealth() {
  writeHealth(engine::mathf::roundHalfEven(hitPoints));
}

void FPSPlayer::UpdateHunger(float hungerAmt) {
  if (hitPoints < 1) return;
  // Capped from above only; a negative amount lowers the value without a floor.
  hungerPoints = std::min(hungerPoints + hungerAmt, maxHungerPoints);
  lastHungerTime = engine::Time::time();
}

void FPSPlayer::UpdateThirst(float thirstAmt) {
  if (hitPoints < 1) return;
  thirstPoints = std::min(thirstPoints + thirstAmt, maxThirstPoints);
  lastThirstTime = engine::Time::time();
}

void FPSPlayer::Die() {
  engine::log("player dead");
  // With the flag off, easeTimeScale brings the game back to normal speed instead of holding it
  // slowed after death.
  bulletTimeActive = false;
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  playAtCamera(walker && walker->drowning ? dieDrown : die);
  if (walker) {
    walker->inputX = 0;
    walker->inputY = 0;
    walker->cancelSprint = true;
  }
  engine::log("player fade");
  startFade(false);
}
