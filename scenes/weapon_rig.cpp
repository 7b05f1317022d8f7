#include "scenes/weapon_rig.h"

#include <functional>
#include <string>

#include "game/game_layers.h"
#include "platform/anim/animation.h"
#include "platform/assets/model_prefab.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/decal.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "player/ammo_text.h"
#include "player/gun_sway.h"
#include "player/horizontal_bob.h"
#include "player/ironsights.h"
#include "player/player_weapons.h"
#include "player/scope_view.h"
#include "player/weapon_behavior.h"
#include "player/weapon_dump.h"
#include "player/weapon_effects.h"
#include "scenes/weapon_rig_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace scenes {
namespace {

namespace parts = weapon_parts;

constexpr int bit(int layer) {
  return 1 << layer;
}

// What shots hit: the world and the soldiers, not the player, the cases, the view models, the
// fades or what only the minimap draws.
constexpr int kShotMask = ~(bit(kShellLayer) | bit(layers::kPlayer) | bit(layers::kPlayerExtra) |
                            bit(layers::kExplosionOnly) | bit(layers::kScreenFades) |
                            bit(layers::kRadar) | bit(layers::kInvisible) | bit(kViewModelLayer));

constexpr float kWeaponFovDiff = 0;  // degrees the weapon camera's view is narrower

const Color kBrass{0.85f, 0.65f, 0.25f, 1};
const Color kShellRed{0.7f, 0.12f, 0.1f, 1};
const Color kGunMetal{0.22f, 0.23f, 0.25f, 1};

engine::AudioClip* sound(const char* name) {
  return engine::AudioClip::find(name);
}

// What sets one gun apart: its model, its sounds and the values of its WeaponBehavior.
struct GunSpec {
  const char* object;
  const char* model;
  const char* fire;
  const char* reload;
  const char* reloadLast;
  Color shell;
  float shellLength;
  float flashSize;  // m across the muzzle flash
  std::function<void(WeaponBehavior&)> values;
};

void pistolValues(WeaponBehavior& w) {
  w.semiAuto = true;
  w.damage = 25;
  w.fireRate = 0.16f;
  w.bulletsPerClip = w.bulletsToReload = w.bulletsLeft = 12;
  w.ammo = 84;
  w.shotSpread = 0.012f;
  w.kickUp = 4.5f;
  w.kickSide = 1.5f;
  w.range = 150;
  w.PistolSprintAnim = true;
  w.reloadTime = 1.4f;
  w.readyTime = 0.45f;
  w.zoomFOV = 60;
  w.weaponUnzoomXPosition = 0.01f;
  w.weaponUnzoomYPosition = -0.02f;
  w.weaponUnzoomZPosition = 0.06f;
  w.weaponZoomXPosition = -0.1f;
  w.weaponZoomYPosition = 0.044f;
  w.weaponZoomZPosition = -0.04f;
  w.shellForce = 0.035f;
}

void rifleValues(WeaponBehavior& w) {
  w.damage = 18;
  w.fireRate = 0.097f;
  w.bulletsPerClip = w.bulletsToReload = w.bulletsLeft = 30;
  w.ammo = 180;
  w.shotSpread = 0.025f;
  w.kickUp = 2.5f;
  w.kickSide = 1.2f;
  // No view climb: the battle gives the player no way to pitch the view back down, so every
  // climb would stay for the rest of the level.
  w.range = 200;
  w.reloadTime = 1.75f;
  w.reloadAnimSpeed = 1.8f / 1.75f;  // the model's magazine change lasts 1.8 s
  w.zoomFOV = 50;
  w.weaponUnzoomXPosition = 0.02f;
  w.weaponUnzoomYPosition = -0.03f;
  w.weaponUnzoomZPosition = 0.08f;
  w.weaponZoomXPosition = -0.12f;
  w.weaponZoomYPosition = 0.016f;  // the front sight's tip on the eye line, the rail below it
  w.weaponZoomZPosition = -0.02f;
  w.shellForce = 0.05f;
  w.barrelSmokeShots = 6;
}

void shotgunValues(WeaponBehavior& w) {
  w.semiAuto = true;
  w.projectileCount = 8;
  w.damage = 11;
  w.force = 80;
  w.fireRate = 0.85f;
  w.bulletsPerClip = w.bulletsLeft = 6;
  w.bulletsToReload = 1;  // shell by shell
  w.ammo = 36;
  w.shotSpread = 0.085f;
  w.kickUp = 9;
  w.kickSide = 2.5f;
  w.range = 60;
  w.reloadTime = 0.8f;  // one shell, as long as the model's shell clip
  w.shellRldAnimSpeed = 1;
  w.reloadLastTime = 0.9f;  // the pump
  w.zoomFOV = 62;
  w.weaponUnzoomXPosition = 0.02f;
  w.weaponUnzoomYPosition = -0.03f;
  w.weaponUnzoomZPosition = 0.08f;
  w.weaponZoomXPosition = -0.12f;
  w.weaponZoomYPosition = 0.05f;
  w.weaponZoomZPosition = -0.03f;
  w.shellForce = 0.06f;
  w.shellEjectDelay = 0.35f;  // thrown out by the pump after the shot
}

void sniperValues(WeaponBehavior& w) {
  w.semiAuto = true;
  w.damage = 100;
  w.force = 500;
  w.fireRate = 1.3f;
  w.bulletsPerClip = w.bulletsToReload = w.bulletsLeft = 5;
  w.ammo = 25;
  w.shotSpread = 0.02f;  // a third of it in the scope
  w.kickUp = 10;
  w.kickSide = 1.5f;
  w.range = 400;
  w.reloadTime = 2.2f;
  w.zoomFOV = 25;
  w.swayAmountZoomed = 0.6f;
  w.weaponUnzoomXPosition = 0.02f;
  w.weaponUnzoomYPosition = -0.03f;
  w.weaponUnzoomZPosition = 0.08f;
  w.weaponZoomXPosition = -0.115f;
  w.weaponZoomYPosition = 0.012f;
  w.weaponZoomZPosition = -0.06f;
  w.shellForce = 0.05f;
  w.shellEjectDelay = 0.5f;  // the bolt throws it
}

const GunSpec kGuns[] = {
    {"Pistol", "models/pistol.glb", "pistol_shot", "reload_pistol", nullptr, kBrass, 0.025f, 0.22f,
     pistolValues},
    {"AssaultRifle", "models/assault_rifle.glb", "rifle_shot", "reload_rifle", nullptr, kBrass,
     0.045f, 0.34f, rifleValues},
    {"Shotgun", "models/shotgun.glb", "shotgun_shot", "shell_insert", "shotgun_pump", kShellRed,
     0.065f, 0.45f, shotgunValues},
    {"SniperRifle", "models/sniper_rifle.glb", "sniper_shot", "reload_rifle", nullptr, kBrass,
     0.065f, 0.4f, sniperValues},
};

void setLayerDeep(GameObject& go, int layer) {
  go.setLayer(layer);
  for (engine::Transform* child : go.transform().children())
    setLayerDeep(child->gameObject(), layer);
}

// The model's sprint clip moves the weapon's own pivot instead of the model's rig, so the
// inventory and the weapon can raise and lower it while the model plays its other clips.
void moveSprintClip(engine::Animation& model, engine::Animation& own, const char* name) {
  const engine::AnimationClip* clip = model.getClip(name);
  if (!clip) return;
  engine::AnimationClip moved(name, engine::WrapMode::ClampForever);
  for (const engine::ClipCurve& curve : clip->curves()) {
    std::string path = curve.path;
    if (path == "Rig" || path.starts_with("Rig/")) path = "SprintPivot" + path.substr(3);
    if (curve.property == engine::CurveProperty::Field) {
      moved.setFieldCurve(path, curve.field, curve.curve);
    } else {
      moved.setCurve(path, curve.property, curve.curve);
    }
  }
  model.removeClip(name);
  own.addClip(std::move(moved));
}

// A quad of the flash picture facing along the muzzle, crossed by two along it.
engine::MeshPtr flashMesh() {
  static engine::MeshPtr mesh = [] {
    engine::MeshPtr plane = engine::Mesh::makePlane(1, 1, 1);
    const engine::Mat4 facing = glm::mat4_cast(engine::euler(-90, 0, 0));
    const engine::Mat4 alongA = glm::translate(engine::Mat4(1), Vec3(0, 0, 0.35f)) *
                                glm::mat4_cast(engine::euler(0, 0, 90)) *
                                glm::scale(engine::Mat4(1), Vec3(0.6f, 1, 1.4f));
    const engine::Mat4 alongB = glm::translate(engine::Mat4(1), Vec3(0, 0, 0.35f)) *
                                glm::scale(engine::Mat4(1), Vec3(0.6f, 1, 1.4f));
    return engine::Mesh::combine(
        {{plane.get(), facing}, {plane.get(), alongA}, {plane.get(), alongB}});
  }();
  return mesh;
}

void addMuzzle(engine::Scene& scene, GameObject& muzzle, WeaponBehavior& w, float size) {
  static const engine::TexturePtr flashPicture = parts::flashTexture();
  GameObject* flash = scene.createObject("MuzzleFlash", &muzzle);
  flash->transform().setLocalScale({size, size, size});
  flash->setLayer(kViewModelLayer);
  auto material = engine::Material::create(Color(1), engine::BlendMode::Additive);
  material->mainTexture = flashPicture;
  material->unlit = true;
  material->doubleSided = true;
  flash->addComponent<engine::MeshFilter>(flashMesh());
  auto* r = flash->addComponent<engine::MeshRenderer>(material);
  r->castShadows = false;
  r->receiveShadows = false;
  w.muzzleFlash = flash;

  GameObject* lightObj = scene.createObject("MuzzleLight", &muzzle);
  lightObj->transform().setLocalPosition({0, 0, 0.1f});
  auto* light = lightObj->addComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = {1, 0.78f, 0.45f, 1};
  light->range = 6;
  w.muzzleLightObj = lightObj;

  // Muzzle smoke drifts in the world, drawn by the main camera.
  GameObject* smokeObj = scene.createObject("MuzzleSmoke");
  auto* smoke = smokeObj->addComponent<engine::ParticleEmitter>();
  smoke->emitting = false;
  smoke->minSize = 0.05f;
  smoke->maxSize = 0.09f;
  smoke->minEnergy = 0.4f;
  smoke->maxEnergy = 0.8f;
  smoke->minEmission = 2;
  smoke->maxEmission = 3;
  smoke->worldVelocity = {0, 0.3f, 0};
  smoke->rndVelocity = {0.1f, 0.1f, 0.1f};
  smoke->colorAnimation = {{0.7f, 0.7f, 0.7f, 0.5f}, {0.7f, 0.7f, 0.7f, 0}};
  smoke->sizeOverLife = {1, 3};
  smoke->material = engine::Material::create(Color(1), engine::BlendMode::Transparent);
  smoke->material->unlit = true;
  w.muzzleSmokeParticles = smoke;
}

// The weapon object: WeaponBehavior and its own sprint clip, over a pivot that carries the model.
GameObject* weaponObject(engine::Scene& scene, GameObject& pivot, const char* name,
                         const char* model, WeaponBehavior*& out) {
  GameObject* go = scene.createObject(name, &pivot);
  auto* w = go->addComponent<WeaponBehavior>();
  auto* own = go->addComponent<engine::Animation>();
  own->playAutomatically = false;
  GameObject* sprintPivot = scene.createObject("SprintPivot", go);
  GameObject* mesh = go->engine().instantiate(engine::modelPrefab(model), sprintPivot);
  if (mesh) {
    setLayerDeep(*mesh, kViewModelLayer);
    if (auto* clips = mesh->getComponent<engine::Animation>()) {
      moveSprintClip(*clips, *own, "RifleSprinting");
      moveSprintClip(*clips, *own, "PistolSprinting");
    }
    w->weaponMesh = mesh;
  }
  out = w;
  return go;
}

void addShells(engine::Scene& scene, GameObject& weapon, WeaponBehavior& w, const GunSpec& gun) {
  GameObject* mesh = w.weaponMesh.get();
  engine::Transform* body = mesh ? mesh->transform().find("Rig/Weapon") : nullptr;
  GameObject* port = scene.createObject("ShellEjectPosition", body ? &body->gameObject() : &weapon);
  port->transform().setLocalPosition({0.03f, 0.06f, 0.06f});
  w.shellEjectPosition = port;
  w.shellPrefabRB = parts::shellBody();
  w.shellPrefabMesh = parts::shellMesh(gun.shell, gun.shellLength, gun.shellLength / 5);
  w.shellUp = 0.45f;
  w.shellSide = 1;
  w.shellForward = -0.1f;  // a little back, past the shooter's cheek
}

WeaponBehavior* buildGun(engine::Scene& scene, GameObject& pivot, const GunSpec& gun,
                         const WeaponRigSetup& setup, GameObject& player) {
  WeaponBehavior* w = nullptr;
  GameObject* go = weaponObject(scene, pivot, gun.object, gun.model, w);
  w->playerObj = &player;
  w->bulletMask = kShotMask;
  w->fireSnd = sound(gun.fire);
  w->reloadSnd = sound(gun.reload);
  w->reloadLastSnd = gun.reloadLast ? sound(gun.reloadLast) : w->reloadSnd;
  w->noammoSnd = sound("empty_click");
  w->readySnd = sound("weapon_ready");
  w->haveWeapon = setup.allGunsOwned;
  gun.values(*w);
  if (GameObject* mesh = w->weaponMesh.get()) {
    if (engine::Transform* muzzle = mesh->transform().find("Rig/Weapon/Muzzle")) {
      addMuzzle(scene, muzzle->gameObject(), *w, gun.flashSize);
    } else {
      engine::logWarning(engine::str("WeaponRig: ", gun.model, " has no muzzle point"));
    }
  }
  addShells(scene, *go, *w, gun);
  w->weaponDropObj = parts::droppedGun(kGunMetal, {0.06f, 0.12f, 0.5f});
  return w;
}

WeaponBehavior* buildHands(engine::Scene& scene, GameObject& pivot, GameObject& player) {
  WeaponBehavior* w = nullptr;
  weaponObject(scene, pivot, "EmptyHands", "models/hands.glb", w);
  w->playerObj = &player;
  w->unarmed = true;
  w->haveWeapon = true;
  w->bulletsPerClip = w->bulletsToReload = 0;
  w->ammo = 0;  // the HUD shows 0 / 0 for empty hands
  w->canZoom = false;
  w->PistolSprintAnim = true;
  w->showAimingCrosshair = true;
  w->weaponUnzoomXPosition = 0;
  w->weaponUnzoomYPosition = 0;
  return w;
}

engine::Prefab ammoReadout() {
  return {"AmmoGUI", [](GameObject& root) {
            // The HUD draws the counts; these carry them to its record.
            root.addComponent<AmmoText>();
            root.engine().createObject("AmmoGUIShadow", &root)->addComponent<AmmoText>();
          }};
}

GameObject* buildWeaponCamera(engine::Scene& scene, GameObject& camera) {
  auto* main = camera.getComponent<engine::Camera>();
  GameObject* go = scene.createObject("WeaponCamera", &camera);
  auto* cam = go->addComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClearFlags::Depth;
  cam->cullingMask = 1u << kViewModelLayer;
  cam->depth = (main ? main->depth : 0) + 1;
  cam->nearClipPlane = 0.01f;
  cam->farClipPlane = 5;
  cam->fieldOfView = (main ? main->fieldOfView : 75) - kWeaponFovDiff;
  // The main camera leaves the held weapon to this one, so it never sinks into a wall.
  if (main) main->cullingMask &= ~(1u << kViewModelLayer);
  return go;
}

void ignoreShellCollisions() {
  for (int layer : {layers::kPlayer, layers::kPlayerExtra, kShellLayer, layers::kEnemy}) {
    engine::Physics::ignoreLayerCollision(kShellLayer, layer);
  }
}

}  // namespace

WeaponRig buildWeaponRig(engine::Scene& scene, GameObject& rigObject, GameObject& player,
                         GameObject& look, GameObject& camera, const WeaponRigSetup& setup) {
  WeaponRig rig;
  registerWeaponDump();
  ignoreShellCollisions();
  engine::DecalPool::of(rigObject.engine()).setCapacity(kBulletMarkCap);

  auto* inventory = rigObject.addComponent<PlayerWeapons>();
  for (int i = 0; i < 2; ++i) {
    auto* source = rigObject.addComponent<engine::AudioSource>();  // fire, then the others
    source->playOnAwake = false;
  }
  auto* effects = rigObject.addComponent<WeaponEffects>();
  effects->weaponObj = &rigObject;
  parts::fillEffects(scene, *effects);

  GameObject* pivot = scene.createObject("GunSwayPivot", &rigObject);
  auto* sway = pivot->addComponent<GunSway>();
  sway->playerObj = &player;
  sway->cameraObj = &look;
  sway->weaponObj = &rigObject;

  rig.weapons.push_back(buildHands(scene, *pivot, player));
  for (const GunSpec& gun : kGuns) {
    rig.weapons.push_back(buildGun(scene, *pivot, gun, setup, player));
  }
  // The sniper rifle is aimed through its scope.
  rig.weapons.back()->gameObject().addComponent<ScopeView>()->scopeOverlay =
      parts::scopeOverlay(scene);
  // The shop shows gun 1 as always owned, so the battle hands it out too.
  rig.weapons[1]->haveWeapon = true;

  for (WeaponBehavior* w : rig.weapons) inventory->weaponOrder.emplace_back(&w->gameObject());
  inventory->firstWeapon = setup.firstWeapon;
  inventory->backupWeapon = 1;
  inventory->playerObj = &player;
  inventory->cameraObj = &camera;
  inventory->weaponObj = &rigObject;
  inventory->changesnd = sound("weapon_switch");
  inventory->ammoGuiObj = ammoReadout();
  inventory->CurrentWeaponBehaviorComponent = rig.weapons[0];

  rig.weaponCamera = buildWeaponCamera(scene, camera);
  parts::addCameraReloadClips(camera);
  if (auto* sights = player.getComponent<Ironsights>()) {
    sights->WeapCameraObj = rig.weaponCamera;
    sights->weaponObj = &rigObject;
    sights->CameraObj = &look;
    sights->sightsUpSnd = sound("sights_up");
    sights->sightsDownSnd = sound("sights_down");
    // The view models are made for the main camera's view; the weapon camera keeps it.
    sights->weaponCamFovDiff = kWeaponFovDiff;
  }
  if (!player.getComponent<HorizontalBob>())
    player.addComponent<HorizontalBob>()->playerObj = &player;

  rig.inventory = inventory;
  rig.effects = effects;
  rig.pivot = pivot;
  return rig;
}

}  // namespace scenes
