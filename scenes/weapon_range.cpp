// "WeaponRange": a firing range for the player's guns. Walls of stone, metal and wood, a glass
// pane, crates and barrels, and target dummies on the enemy layer; every gun is handed out and
// the stored "selectedGun" (1..4) is drawn first.
#include "game/game_layers.h"
#include "platform/assets/texture_cache.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "scenes/game_scenes.h"
#include "scenes/player_rig.h"
#include "scenes/scene_parts.h"
#include "scenes/target_dummy.h"

using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveType;
using engine::Vec3;

namespace scenes {
namespace {

// One count serves both texture axes: 12 over the 60 m ground gives a tile every 5 m, and 2 over a
// 4 m wall one every 2 m.
MaterialPtr surface(const char* picture, const engine::Color& tint, float repeat) {
  return texturedMaterial(picture, {repeat, repeat}, tint);
}

// The range's walls and props block the dummies' sight unless told otherwise.
GameObject* block(const char* name, const Vec3& centre, const Vec3& size, const MaterialPtr& m,
                  const char* tag, int layer = layers::kSightBlock) {
  return solidBox(name, centre, size, m, tag, layer);
}

void buildLight(engine::Scene& s) {
  // Ambient light and fog are global settings, not objects of the scene, so both are set here
  // rather than left at whatever an earlier scene chose.
  engine::RenderSettings::ambientLight = {0.4f, 0.42f, 0.45f, 1};
  engine::RenderSettings::fog = false;
  GameObject* sun = s.createObject("Directional Light");
  sun->transform().setEulerAngles({45, -35, 0});
  auto* light = sun->addComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = {1, 0.96f, 0.88f, 1};
  light->intensity = 0.8f;
  light->shadows = engine::LightShadows::Soft;
}

void buildRange() {
  GameObject* ground = engine::createPrimitive(PrimitiveType::Box, "Ground", nullptr,
                                               surface("textures/dirt.png", {1, 1, 1, 1}, 12));
  // The slab is 1 m thick, so a centre at -0.5 puts its top at y = 0, the level from which the
  // other heights are counted.
  ground->transform().setPosition({0, -0.5f, 0});
  ground->transform().setLocalScale({60, 1, 60});
  ground->setTag("Dirt");
  ground->addComponent<engine::BoxCollider>();

  // Each wall's centre is at half its height, 4 / 2 = 2, so it stands on the ground. Centres 4 m
  // apart and 4 m widths join the three into one front from x = -7 to 5, with its near face at z =
  // 7.5.
  block("StoneWall", {-5, 2, 8}, {4, 4, 1}, surface("textures/concrete.png", {1, 1, 1, 1}, 2),
        "Stone");
  block("MetalWall", {-1, 2, 8}, {4, 4, 1},
        surface("textures/metal.png", {0.75f, 0.78f, 0.8f, 1}, 2), "Metal");
  block("WoodWall", {3, 2, 8}, {4, 4, 1}, surface("textures/wood.png", {1, 1, 1, 1}, 2), "Wood");
  MaterialPtr glass =
      engine::Material::create({0.7f, 0.85f, 0.95f, 0.35f}, engine::BlendMode::Transparent);
  // The pane hangs about 1.5 m in front of the wood wall, with its lower edge at y = 0.75.
  block("GlassPane", {3.5f, 1.5f, 6}, {1.5f, 1.5f, 0.05f}, glass, "Glass");
  MaterialPtr crate = surface("textures/wood.png", {0.9f, 0.8f, 0.65f, 1}, 1);
  block("Crate1", {-3.5f, 0.5f, 5}, {1, 1, 1}, crate, "Wood", layers::kSightBlockProps);
  // Rests on Crate1, whose top is at y = 1, shifted 0.1 m on both ground axes.
  block("Crate2", {-3.6f, 1.5f, 5.1f}, {1, 1, 1}, crate, "Wood", layers::kSightBlockProps);
  MaterialPtr barrel = surface("textures/metal.png", {0.7f, 0.25f, 0.2f, 1}, 1);
  for (int i = 0; i < 2; ++i) {
    GameObject* b = engine::createPrimitive(PrimitiveType::Cylinder, "Barrel", nullptr, barrel);
    // Centres at x = -5.5 and -4.4 leave 0.4 m between barrels 0.7 m wide.
    b->transform().setPosition({-5.5f + 1.1f * static_cast<float>(i), 0.6f, 6.5f});
    b->transform().setLocalScale({0.7f, 0.6f, 0.7f});
    b->setTag("Metal");
    b->setLayer(layers::kSightBlockProps);
    auto* c = b->addComponent<engine::CapsuleCollider>();
    // Collider sizes are scaled with the object: radius 0.5 * 0.7 = 0.35 m and height 2 * 0.6 =
    // 1.2 m, which fits the drawn barrel.
    c->setRadius(0.5f);
    c->setHeight(2);
  }
}

// A figure of a man on a stand, on the enemy layer and "Flesh" like a soldier; its body is at
// the height the player's eye looks along.
void buildTarget(const char* name, const Vec3& at) {
  MaterialPtr cloth = engine::Material::create({0.45f, 0.5f, 0.3f, 1});
  MaterialPtr skin = engine::Material::create({0.85f, 0.68f, 0.55f, 1});
  MaterialPtr wood = engine::Material::create({0.45f, 0.33f, 0.2f, 1});
  GameObject* root = engine::createObject(name);
  root->transform().setPosition(at);
  // Tag, layer, collider and TargetDummy share the root, so the object a shot hits is also the one
  // that takes the damage. The parts below get no collider here.
  root->setTag("Flesh");
  root->setLayer(layers::kEnemy);
  auto* body = root->addComponent<engine::CapsuleCollider>();
  body->setRadius(0.35f);
  body->setHeight(1.6f);
  // A height of 1.6 centred at 1.6 spans y = 0.8 to 2.4, from the top of the stand to the top of
  // the head. The stand lies outside it.
  body->setCenter({0, 1.6f, 0});
  root->addComponent<TargetDummy>();
  GameObject* stand = engine::createPrimitive(PrimitiveType::Box, "Stand", root, wood);
  stand->transform().setLocalPosition({0, 0.4f, 0});
  stand->transform().setLocalScale({0.12f, 0.8f, 0.12f});
  GameObject* torso = engine::createPrimitive(PrimitiveType::Capsule, "Body", root, cloth);
  torso->transform().setLocalPosition({0, 1.5f, 0});
  torso->transform().setLocalScale({0.7f, 0.7f, 0.5f});
  // A layer applies to one object and is not passed down from the root, so body and head set it
  // themselves.
  torso->setLayer(layers::kEnemy);
  GameObject* head = engine::createPrimitive(PrimitiveType::Sphere, "Head", root, skin);
  head->transform().setLocalPosition({0, 2.25f, 0});
  head->transform().setLocalScale({0.28f, 0.3f, 0.28f});
  head->setLayer(layers::kEnemy);
}

}  // namespace

void buildWeaponRangeScene(engine::Scene& s) {
  TargetDummy::registerDump();
  buildLight(s);
  buildRange();
  // Dump keys start with the object's name, so each target needs its own or their entries would
  // share keys.
  buildTarget("Target1", {0, 0, 6});
  buildTarget("Target2", {-1.8f, 0, 6.5f});
  PlayerRigSetup setup;
  setup.position = {0, 1.2f, 0};
  setup.weapons.allGunsOwned = true;
  const int chosen = engine::PlayerPrefs::getInt("selectedGun");
  // Values outside 1 to 4 fall back to 2: 0 and 5 give 2, while 4 stays 4. In the order
  // buildWeaponRig fills, index 0 is the empty hands and 2 is the assault rifle.
  setup.weapons.firstWeapon = chosen >= 1 && chosen <= 4 ? chosen : 2;
  buildPlayerRig(s, setup);
}

}  // namespace scenes
