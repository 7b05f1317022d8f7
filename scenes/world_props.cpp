#include "scenes/world_props.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "game/game_layers.h"
#include "platform/assets/model_prefab.h"
#include "platform/assets/texture_cache.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "scenes/scene_parts.h"
#include "scenes/world_effects.h"
#include "world/ammo_pickup.h"
#include "world/apple_fall.h"
#include "world/breakable_object.h"
#include "world/damage_zone.h"
#include "world/edge_climb_trigger.h"
#include "world/edge_climb_trigger_activate.h"
#include "world/elevator_crush_collider.h"
#include "world/explosive_object.h"
#include "world/health_pickup.h"
#include "world/instant_death_collider.h"
#include "world/ladder.h"
#include "world/mine_explosion.h"
#include "world/moving_elevator.h"
#include "world/moving_platform.h"
#include "world/water_zone.h"
#include "world/world_layers.h"

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveType;
using engine::Vec3;

namespace scenes {
namespace {

constexpr int bit(int layer) {
  return 1 << layer;
}

constexpr int kWaterLayer = world_layers::kWater;
// What blasts reach and what shelters from them: not the triggers' own layer (Ignore Raycast),
// the radar's blips, the fades, nor the player's lean collider.
constexpr int kBlastMask =
    ~(bit(engine::Physics::kIgnoreRaycastLayer) | bit(layers::kRadar) | bit(layers::kScreenFades) |
      bit(layers::kInvisible) | bit(layers::kPlayerExtra) | bit(kWaterLayer));
constexpr int kGroundMask = bit(0);

constexpr float kTileMetres = 4;  // one repeat of a ground or wall picture

engine::AudioClip* clip(const char* name) {
  return engine::AudioClip::find(name);
}

MaterialPtr textured(const char* picture, float width, float height,
                     const Color& tint = {1, 1, 1, 1}) {
  return tiledMaterial(picture, width, height, tint);
}

// A solid, drawn box.
GameObject* slab(const std::string& name, const Vec3& centre, const Vec3& size,
                 const MaterialPtr& m, const char* tag = "Dirt", int layer = 0) {
  return solidBox(name, centre, size, m, tag, layer);
}

// A drawn box without a collider (rails, rungs, posts).
GameObject* trim(const std::string& name, GameObject* parent, const Vec3& local, const Vec3& size,
                 const MaterialPtr& m) {
  GameObject* go = engine::createPrimitive(PrimitiveType::Box, name, parent, m);
  go->transform().setLocalPosition(local);
  go->transform().setLocalScale(size);
  go->getComponent<engine::MeshRenderer>()->castShadows = false;
  return go;
}

GameObject* trigger(const std::string& name, GameObject* parent, const Vec3& centre,
                    const Vec3& size) {
  GameObject* go = engine::createObject(name, parent);
  go->transform().setPosition(centre);
  go->setLayer(world_layers::kTriggers);
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize(size);
  box->setIsTrigger(true);
  return go;
}

GameObject* marker(const std::string& name, const Vec3& at) {
  GameObject* go = engine::createObject(name);
  go->transform().setPosition(at);
  return go;
}

engine::AudioSource* ownSound(GameObject& go, const char* name) {
  auto* source = go.addComponent<engine::AudioSource>();
  source->clip = clip(name);
  source->playOnAwake = false;
  source->spatialBlend = 1;
  source->minDistance = 4;
  source->maxDistance = 120;
  return source;
}

// A deck on the moving-platform layer that carries the player: the collider's object is not
// scaled (the player is parented to it while riding), only the drawn board under it is.
GameObject* deck(const std::string& name, const Vec3& centre, const Vec3& size,
                 const MaterialPtr& m, const char* tag) {
  GameObject* go = engine::createObject(name);
  go->transform().setPosition(centre);
  go->setLayer(layers::kMovingPlatform);
  go->setTag(tag);
  go->addComponent<engine::BoxCollider>()->setSize(size);
  go->addComponent<engine::Rigidbody>()->setIsKinematic(true);
  trim("Board", go, {0, 0, 0}, size, m)->getComponent<engine::MeshRenderer>()->castShadows = true;
  return go;
}

// ---------------------------------------------------------------- the pond

struct Rect {
  float x0, x1, z0, z1;
};

// The pond's hole in the ground, east of the centre and clear of the soldiers' routes: x 40..54,
// z 10..20; deep (3 m) in the west, a slope up to the grass in the east to walk out by.
constexpr Rect kPond{40, 54, 10, 20};
constexpr float kPondDepth = 3;
constexpr float kRampStart = 48;  // x where the slope leaves the bottom
constexpr float kWaterTop = -0.15f;

// A piece of ground over `r` that tiles its picture as the whole ground does, so the seams
// between the pieces do not show.
void groundPiece(const std::string& name, const Rect& r, const MaterialPtr& grass) {
  const float w = r.x1 - r.x0, d = r.z1 - r.z0;
  if (w <= 0 || d <= 0) return;
  MaterialPtr m = std::make_shared<engine::Material>(*grass);
  m->textureScale = {w / kTileMetres, d / kTileMetres};
  m->textureOffset = {(r.x0 + 100) / kTileMetres, (r.z0 + 100) / kTileMetres};
  GameObject* go = engine::createPrimitive(PrimitiveType::Plane, name, nullptr, m);
  go->transform().setPosition({(r.x0 + r.x1) / 2, 0, (r.z0 + r.z1) / 2});
  go->transform().setLocalScale({w / 10, 1, d / 10});  // the plane is 10 m a side
  go->setTag("Dirt");
  auto* floor = go->addComponent<engine::BoxCollider>();
  floor->setSize({10, 0.2f, 10});
  floor->setCenter({0, -0.1f, 0});
}

// The compound's ground is one 200 m slab: it gives way to four pieces round the pond's hole.
void digHole(engine::Scene& s) {
  GameObject* ground = s.engine().find("Ground");
  auto* renderer = ground ? ground->getComponent<engine::MeshRenderer>() : nullptr;
  auto* floor = ground ? ground->getComponent<engine::BoxCollider>() : nullptr;
  if (!renderer || !floor) {
    engine::logWarning("world props: no \"Ground\" to dig the pond into");
    return;
  }
  renderer->setEnabled(false);
  floor->setEnabled(false);
  const MaterialPtr grass = renderer->sharedMaterial;
  const Rect& p = kPond;
  groundPiece("GroundSouth", {-100, 100, -100, p.z0}, grass);
  groundPiece("GroundNorth", {-100, 100, p.z1, 100}, grass);
  groundPiece("GroundWest", {-100, p.x0, p.z0, p.z1}, grass);
  groundPiece("GroundEast", {p.x1, 100, p.z0, p.z1}, grass);
}

void pondBasin() {
  const Rect& p = kPond;
  const float w = p.x1 - p.x0, d = p.z1 - p.z0;
  const Vec3 c{(p.x0 + p.x1) / 2, 0, (p.z0 + p.z1) / 2};
  MaterialPtr mud = textured("textures/dirt.png", w, d, {0.7f, 0.65f, 0.55f, 1});
  MaterialPtr bank = textured("textures/dirt.png", w, kPondDepth, {0.75f, 0.7f, 0.6f, 1});
  slab("PondBottom", {c.x, -kPondDepth - 0.2f, c.z}, {w + 1, 0.4f, d + 1}, mud);
  const float wallY = -kPondDepth / 2 - 0.1f, wallH = kPondDepth + 0.2f;
  slab("PondBankNorth", {c.x, wallY, p.z1 + 0.25f}, {w + 1, wallH, 0.5f}, bank);
  slab("PondBankSouth", {c.x, wallY, p.z0 - 0.25f}, {w + 1, wallH, 0.5f}, bank);
  slab("PondBankWest", {p.x0 - 0.25f, wallY, c.z}, {0.5f, wallH, d}, bank);
  slab("PondBankEast", {p.x1 + 0.25f, wallY, c.z}, {0.5f, wallH, d}, bank);
  // The slope: its top face runs from the bottom at kRampStart up to the grass at the east bank.
  const float run = p.x1 - kRampStart, angle = std::atan2(kPondDepth, run);
  const float length = std::sqrt(run * run + kPondDepth * kPondDepth), thick = 0.5f;
  const Vec3 top{(kRampStart + p.x1) / 2, -kPondDepth / 2, c.z};
  const Vec3 normal{-std::sin(angle), std::cos(angle), 0};
  GameObject* ramp = slab("PondSlope", top - normal * (thick / 2), {length + 0.3f, thick, d}, mud);
  ramp->transform().setEulerAngles({0, 0, angle * engine::mathf::kRad2Deg});
}

void pondWater(engine::Scene& s) {
  const Rect& p = kPond;
  const float w = p.x1 - p.x0, d = p.z1 - p.z0;
  const Vec3 c{(p.x0 + p.x1) / 2, 0, (p.z0 + p.z1) / 2};
  MaterialPtr water = textured("textures/water.png", w, d, {0.55f, 0.75f, 0.85f, 0.72f});
  water->blendMode = engine::BlendMode::Transparent;
  GameObject* surface =
      engine::createPrimitive(PrimitiveType::Plane, "PondSurface", nullptr, water);
  surface->transform().setPosition({c.x, kWaterTop, c.z});
  surface->transform().setLocalScale({w / 10, 1, d / 10});
  surface->getComponent<engine::MeshRenderer>()->castShadows = false;

  GameObject* volume = engine::createObject("Pond");
  volume->setTag("Water");
  volume->setLayer(kWaterLayer);
  const float depth = kPondDepth + kWaterTop;
  volume->transform().setPosition({c.x, -kPondDepth + depth / 2, c.z});
  auto* box = volume->addComponent<engine::BoxCollider>();
  box->setSize({w, depth, d});
  box->setIsTrigger(true);

  auto* zone = volume->addComponent<WaterZone>();
  zone->underwaterSound = clip("underwater_loop");
  for (const char* music : {"bgmusic", "bgmusic2"}) {
    if (GameObject* go = s.engine().find(music)) {
      if (auto* source = go->getComponent<engine::AudioSource>()) {
        zone->aboveWaterAudioSources.emplace_back(source);
      }
    }
  }
  zone->waterPlane = surface;
  zone->rippleEffect = world_effects::ripples(nullptr);
  zone->particlesEffect = world_effects::motes(nullptr);
  zone->waterSplash = world_effects::splash(nullptr);
  zone->splashTrail = world_effects::wake(nullptr);
  if (GameObject* sun = s.engine().find("Directional Light")) {
    zone->SunlightObj = sun->getComponent<engine::Light>();
  }
  zone->underwaterFogEnabled = true;
  zone->underwaterFogMode = engine::FogMode::Linear;
  zone->underwaterLinearFogStart = 0;
  zone->underwaterLinearFogEnd = 14;
}

// A raft on the moving-platform layer, shuttling corner to corner over the deep water. It rides
// just clear of the surface: a board reaching into the water would splash as the level starts.
void raft() {
  constexpr float kY = -0.01f, kThick = 0.12f;  // top a hair above the grass, bottom over water
  MaterialPtr planks = textured("textures/wood.png", 2.5f, 2.5f);
  GameObject* go = deck("Raft", {43.75f, kY, 14.25f}, {2.5f, kThick, 2.5f}, planks, "Wood");
  auto* mover = go->addComponent<MovingPlatform>();
  mover->pointA = marker("RaftSouth", {46.5f, kY, 11.5f});
  mover->pointB = marker("RaftNorth", {41, kY, 17});
  mover->speed = 0.02f;  // 1.2 m/s along each axis
}

// ---------------------------------------------------------------- climbing and lifts

// A ladder up the north face of the fourth building (x 31..49, z -45..-35, roof at 7 m), with
// the ledge pull at the top and its re-arming trigger at the foot.
void ladderToRoof() {
  constexpr float kX = 44, kFace = -35, kRoof = 7;
  MaterialPtr steel = textured("textures/metal.png", 1, 1, {0.85f, 0.78f, 0.6f, 1});
  GameObject* ladder = engine::createObject("Ladder");
  ladder->transform().setPosition({kX, 0, kFace + 0.12f});
  for (float side : {-0.4f, 0.4f}) {
    trim("Rail", ladder, {side, (kRoof + 0.9f) / 2, 0}, {0.07f, kRoof + 0.9f, 0.07f}, steel);
  }
  for (float y = 0.3f; y < kRoof + 0.5f; y += 0.3f) {
    trim("Rung", ladder, {0, y, 0}, {0.8f, 0.045f, 0.045f}, steel);
  }
  GameObject* rungs = trigger("LadderClimb", ladder, {kX, (kRoof + 0.8f) / 2, kFace + 0.45f},
                              {1.1f, kRoof + 0.8f, 0.8f});
  rungs->addComponent<Ladder>();
  GameObject* ledge =
      trigger("LadderLedge", ladder, {kX, kRoof + 0.9f, kFace - 0.2f}, {1.3f, 2.6f, 1.6f});
  ledge->addComponent<EdgeClimbTrigger>();
  GameObject* foot = trigger("LadderFoot", ladder, {kX, 0.3f, kFace + 1.3f}, {1.6f, 0.6f, 1});
  foot->addComponent<EdgeClimbTriggerActivate>()->triggerToActivate =
      ledge->getComponent<engine::BoxCollider>();
}

// A lift against the west wall of the second building (x 28..42, z 38..52, roof at 10 m): it
// waits at the roof, drops to the ground and climbs back, for ever; under it is no place to be.
void elevator() {
  constexpr float kRoof = 10, kOverRoof = 0.5f, kX = 26.6f, kZ = 45, kHalf = 1.25f;
  constexpr float kThick = 0.3f;
  MaterialPtr plate = textured("textures/metal.png", 2.5f, 2.5f, {0.7f, 0.7f, 0.65f, 1});
  MaterialPtr frame = textured("textures/metal.png", 1, 4, {0.45f, 0.42f, 0.38f, 1});
  // It turns half a metre over the roof, so there is a moment to walk off it downwards.
  GameObject* lift = deck("Elevator", {kX, kRoof + kOverRoof - kThick / 2, kZ},
                          {2 * kHalf, kThick, 2 * kHalf}, plate, "Metal");
  auto* mover = lift->addComponent<MovingElevator>();
  mover->pointB = marker("ElevatorBottom", {kX, kThick / 2, kZ});
  mover->speed = 0.02f;  // 1.2 m/s
  // The underside: a thin trigger riding under the deck.
  GameObject* under = engine::createObject("ElevatorUnderside", lift);
  under->transform().setLocalPosition({0, -kThick / 2 - 0.1f, 0});
  under->setLayer(world_layers::kTriggers);
  auto* crush = under->addComponent<engine::BoxCollider>();
  crush->setSize({2 * kHalf - 0.2f, 0.2f, 2 * kHalf - 0.2f});
  crush->setIsTrigger(true);
  under->addComponent<ElevatorCrushCollider>()->squishSnd = clip("squish");
  // Four posts the deck slides between, so it reads as a lift from afar.
  GameObject* posts = engine::createObject("ElevatorFrame");
  posts->transform().setPosition({kX, 0, kZ});
  for (float dx : {-kHalf - 0.08f, kHalf + 0.08f}) {
    for (float dz : {-kHalf - 0.08f, kHalf + 0.08f}) {
      trim("Post", posts, {dx, (kRoof + 1) / 2, dz}, {0.12f, kRoof + 1, 0.12f}, frame);
    }
  }
}

// ---------------------------------------------------------------- explosives and crates

// A red barrel that blows up (the level's grey ones are only cover).
void explosiveBarrel(engine::Scene& s, const std::string& name, const Vec3& at) {
  GameObject* go =
      engine::instantiateModel(s.engine(), "models/barrel.glb", at, engine::euler(0, 0, 0));
  if (!go) return;
  go->setName(name);
  go->setLayer(layers::kSightBlockProps);
  go->setTag("Metal");
  for (auto* r : go->getComponentsInChildren<engine::MeshRenderer>()) {
    r->material()->color = {0.85f, 0.18f, 0.12f, 1};
  }
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize({0.62f, 0.92f, 0.62f});
  box->setCenter({0, 0.46f, 0});
  ownSound(*go, "explosion");
  auto* barrel = go->addComponent<ExplosiveObject>();
  barrel->blastMask = kBlastMask;
  barrel->explosionEffect = world_effects::explosion(go);
}

// A small crate that breaks into splinters.
void breakableCrate(engine::Scene& s, const std::string& name, const Vec3& at, float yaw) {
  GameObject* go =
      engine::instantiateModel(s.engine(), "models/crate.glb", at, engine::euler(0, yaw, 0));
  if (!go) return;
  go->setName(name);
  go->transform().setLocalScale({0.75f, 0.75f, 0.75f});
  go->setLayer(layers::kSightBlockProps);
  go->setTag("Wood");
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setCenter({0, 0.5f, 0});
  world_effects::splinters(*go);
  ownSound(*go, "crate_break");
  go->addComponent<BreakableObject>()->hitPoints = 80;
}

void explosivesAndCrates(engine::Scene& s) {
  const Vec3 barrels[] = {{38.4f, 0, 12},  {38.9f, 0, 12.8f},  {24.8f, 0, 40.5f}, {25.2f, 0, 41.4f},
                          {-30, 0, 33.5f}, {-29.2f, 0, 33.9f}, {-15, 0, -25},     {46, 0, -33},
                          {-6, 0, 18},     {8, 0, -52}};
  int n = 0;
  for (const Vec3& at : barrels) explosiveBarrel(s, "ExplosiveBarrel" + std::to_string(++n), at);
  struct Spot {
    Vec3 at;
    float yaw;
  };
  const Spot crates[] = {{{38.2f, 0, 14.4f}, 10}, {{24.2f, 0, 38.6f}, 35},
                         {{-31.4f, 0, 35.5f}, 5}, {{-16.3f, 0, -26.1f}, 50},
                         {{41, 7, -43}, 20},      {{47.5f, 0, -33.6f}, 15},
                         {{-5, 0, 19.5f}, 70},    {{6.8f, 0, -52.6f}, 30}};
  n = 0;
  for (const Spot& c : crates)
    breakableCrate(s, "BreakableCrate" + std::to_string(++n), c.at, c.yaw);
}

// A mine half buried in the ground; its reach is a trigger on its own child.
void mine(const std::string& name, const Vec3& at) {
  MaterialPtr casing = engine::Material::create({0.28f, 0.3f, 0.2f, 1});
  GameObject* go = engine::createObject(name);
  go->transform().setPosition(at + Vec3(0, 0.5f, 0));  // set down on the ground when it wakes
  go->setLayer(layers::kSightBlockProps);
  go->setTag("Metal");
  GameObject* body = engine::createPrimitive(PrimitiveType::Cylinder, "Casing", go, casing);
  body->transform().setLocalPosition({0, 0.025f, 0});
  body->transform().setLocalScale({0.32f, 0.05f, 0.32f});
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize({0.32f, 0.07f, 0.32f});
  box->setCenter({0, 0.035f, 0});
  ownSound(*go, "mine_beep");
  auto* m = go->addComponent<MineExplosion>();
  m->explosionFX = clip("explosion");
  m->beepFx = clip("mine_beep");
  m->blastMask = kBlastMask;
  m->initPosMask = kGroundMask;
  m->explosionEffect = world_effects::explosion(go);
  GameObject* reach = engine::createObject("MineRadius", go);
  reach->setLayer(world_layers::kTriggers);
  auto* sphere = reach->addComponent<engine::SphereCollider>();
  sphere->setRadius(1.2f);
  sphere->setIsTrigger(true);
  reach->addComponent<MineExplosion>()->isRadiusCollider = true;
}

// North of the ladder's building, off the soldiers' routes and posts.
void minefield() {
  const Vec3 spots[] = {{28, 0, -23.5f}, {38.5f, 0, -25}, {41, 0, -30.5f},
                        {31, 0, -31.5f}, {35, 0, -28},    {-48, 0, 12}};
  int n = 0;
  for (const Vec3& at : spots) mine("Mine" + std::to_string(++n), at);
}

// ---------------------------------------------------------------- pickups, hazards, fruit

template <class T>
T* pickup(engine::Scene& s, const char* model, const std::string& name, const Vec3& at,
          const Vec3& size) {
  GameObject* go = engine::instantiateModel(s.engine(), model, at, engine::euler(0, 25, 0));
  if (!go) return nullptr;
  go->setName(name);
  go->setTag("Usable");
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize(size);
  box->setCenter({0, size.y / 2, 0});
  auto* item = go->addComponent<T>();
  item->pickupSound = clip(std::is_same_v<T, HealthPickup> ? "health" : "pickup");
  item->fullSound = clip("pickup_full");
  return item;
}

void pickups(engine::Scene& s) {
  const Vec3 medkit{0.5f, 0.25f, 0.4f}, ammo{0.55f, 0.3f, 0.35f};
  if (auto* roof =
          pickup<HealthPickup>(s, "models/medkit.glb", "RoofMedkit", {45, 7, -41}, medkit)) {
    roof->healthToAdd = 50;
  }
  pickup<HealthPickup>(s, "models/medkit.glb", "LiftMedkit", {31, 10, 47}, medkit);
  struct Ammo {
    const char* name;
    Vec3 at;
    int weapon;
  };
  const Ammo boxes[] = {{"RoofAmmo2", {42.5f, 7, -40}, 2},
                        {"RoofAmmo4", {43.5f, 7, -42}, 4},
                        {"LiftAmmo1", {30.5f, 10, 43}, 1},
                        {"LiftAmmo3", {32, 10, 44.5f}, 3},
                        {"PondAmmo2", {38.5f, 0, 16.5f}, 2}};
  for (const Ammo& a : boxes) {
    if (auto* item = pickup<AmmoPickup>(s, "models/ammo_box.glb", a.name, a.at, ammo)) {
      item->weaponNumber = a.weapon;
      item->ammoToAdd = 30;
    }
  }
}

// A fire burning in a ring of stones: it hurts whoever stands in it.
void firePit() {
  const Vec3 at{-12, 0, -52};
  GameObject* pit = trigger("FirePit", nullptr, at + Vec3(0, 0.75f, 0), {2.2f, 1.5f, 2.2f});
  pit->addComponent<DamageZone>()->damage = 4;
  world_effects::flames(pit)->transform().setLocalPosition({0, -0.7f, 0});
  MaterialPtr stone = textured("textures/concrete.png", 1, 1, {0.45f, 0.42f, 0.4f, 1});
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 45 * engine::mathf::kDeg2Rad;
    trim("Stone", pit, {1.3f * std::sin(a), -0.6f, 1.3f * std::cos(a)}, {0.35f, 0.3f, 0.3f}, stone);
  }
}

// Cones hanging under the lowest boughs of the tree at (62, -20): shot or bumped, they drop.
void cones() {
  const Vec3 tree{62, 0, -20};
  MaterialPtr brown = engine::Material::create({0.42f, 0.27f, 0.14f, 1});
  for (int i = 0; i < 4; ++i) {
    const float a = (static_cast<float>(i) * 90 + 30) * engine::mathf::kDeg2Rad;
    GameObject* cone = engine::createPrimitive(PrimitiveType::Sphere,
                                               "PineCone" + std::to_string(i + 1), nullptr, brown);
    cone->transform().setPosition(tree + Vec3(1.45f * std::sin(a), 1.3f, 1.45f * std::cos(a)));
    cone->transform().setLocalScale({0.14f, 0.2f, 0.14f});
    cone->setLayer(layers::kFallingProps);
    cone->setTag("Wood");
    cone->addComponent<engine::SphereCollider>();
    auto* body = cone->addComponent<engine::Rigidbody>();
    body->setMass(0.1f);
    body->setUseGravity(false);
    ownSound(*cone, "fruit_drop");
    cone->addComponent<AppleFall>();
  }
}

// Under the whole compound: whatever falls out of the world is taken away (the player dies).
void killFloor() {
  GameObject* floor = trigger("KillFloor", nullptr, {0, -20, 0}, {260, 4, 260});
  floor->addComponent<InstantDeathCollider>();
}

}  // namespace

void buildWorldProps(engine::Scene& scene) {
  digHole(scene);
  pondBasin();
  pondWater(scene);
  raft();
  ladderToRoof();
  elevator();
  explosivesAndCrates(scene);
  minefield();
  pickups(scene);
  firePit();
  cones();
  killFloor();
}

}  // namespace scenes
