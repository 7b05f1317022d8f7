// The sniper range: a shooting tower at the near end of a long field, pop-up target boards from
// 40 to 170 metres and soldiers walking their beats beyond, two scoped rifles on the rig.
#include "scenes/sniper_range.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/game_layers.h"
#include "game/stored_keys.h"
#include "platform/anim/animation.h"
#include "platform/assets/model_prefab.h"
#include "platform/assets/texture_cache.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "platform/touchkit/desktop_controls.h"
#include "platform/touchkit/kit_textures.h"
#include "platform/touchkit/touch_button.h"
#include "platform/touchkit/touch_layout.h"
#include "scenes/scene_parts.h"
#include "touch/bullet.h"
#include "touch/bullet_hit.h"
#include "touch/character_motor.h"
#include "touch/coins.h"
#include "touch/dragon_counter.h"
#include "touch/fps_controller.h"
#include "touch/fps_input_controller.h"
#include "touch/gui_controllerr.h"
#include "touch/gui_score.h"
#include "touch/gun.h"
#include "touch/gun_handdle.h"
#include "touch/range_buttons.h"
#include "touch/range_hit_zone.h"
#include "touch/range_hud.h"
#include "touch/range_keys.h"
#include "touch/range_referee.h"
#include "touch/range_soldier.h"
#include "touch/range_target.h"
#include "touch/rifle_dump.h"
#include "touch/shell_drop.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::CurveProperty;
using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveType;
using engine::TexturePtr;
using engine::Vec2;
using engine::Vec3;

namespace scenes {
namespace {

// Layers of this range only: what the rifle camera draws, and the ejected shells (which fly
// through the shooter's own body).
constexpr int kGunLayer = 23;
constexpr int kShellLayer = 22;
constexpr float kTowerTop = 3;          // metres: the shooter's floor
// The rifle and its camera both use this height, which is what keeps the model lined up with the
// eye; change it for both or for neither.
constexpr float kEyeOverCentre = 0.7f;  // the rig's eyes above its capsule's centre
// The standing view bob lifts the camera 0.3 m over its rest pose; the rest sits that much lower.
constexpr float kStandingBob = 0.3f;

constexpr int bit(int layer) {
  return 1 << layer;
}

// What a range bullet can hit: not the shooter, his rifle, shells or the screen fades.
constexpr int kBulletMask =
    ~(bit(engine::Physics::kIgnoreRaycastLayer) | bit(layers::kPlayer) | bit(layers::kPlayerExtra) |
      bit(kGunLayer) | bit(kShellLayer) | bit(layers::kScreenFades));

engine::AudioClip* sound(const char* name) {
  return engine::AudioClip::find(name);
}

// Reaches just the children that exist at the time of the call. Whatever is attached later keeps
// its own layer, as the shell spawn point in buildRifle does.
void setLayerRecursively(GameObject& go, int layer) {
  go.setLayer(layer);
  for (engine::Transform* child : go.transform().children()) {
    setLayerRecursively(child->gameObject(), layer);
  }
}

// Searches depth first, starting with t itself, and returns the first match or null. It suits a
// bone whose place in the skeleton isn't known, whereas Transform::find is given a full path in
// this file.
engine::Transform* findDeep(engine::Transform& t, const std::string& name) {
  if (t.gameObject().name() == name) return &t;
  for (engine::Transform* child : t.children()) {
    if (engine::Transform* found = findDeep(*child, name)) return found;
  }
  return nullptr;
}

// ---- Pictures made in code ----

std::uint8_t byte(float v) {
  // Adding 0.5 before the cut to an integer rounds to the nearest step: 0.5 becomes 127.5 + 0.5 =
  // 128. The clamp comes first because a value outside 0 to 1 would not fit in a byte.
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The scope's picture: a clear lens with a fine cross, thicker posts towards the rim, mil dots
// and a red centre; a dark rim and black outside, a soft vignette inside the rim.
TexturePtr scopeTexture() {
  constexpr int kSide = 512;
  auto t = std::make_shared<engine::Texture>(kSide, kSide, 0u);
  t->name = "scope";
  const float half = kSide / 2.0f;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Coordinates run from -1 to 1 and are taken at pixel centres, so the picture is
      // symmetrical: column 0 gives -0.998 and column 511 gives +0.998. The lens centre falls
      // between pixels 255 and 256.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      float alpha = 0, grey = 0;
      // The tests go from the outside in, so each branch can rely on r being below the limit
      // before it. The corners, where r reaches about 1.41, fall in this first branch and come out
      // opaque black.
      if (r > 0.965f) {
        alpha = 1;
      } else if (r > 0.94f) {
        alpha = 1;
        grey = 0.12f;
      } else if (r > 0.72f) {
        // The shade grows evenly from 0 at radius 0.72 to 0.55 at 0.94; halfway, at 0.83, it is
        // 0.275.
        alpha = 0.55f * (r - 0.72f) / 0.22f;
      }
      // The pixels nearest an axis are 0.5 away from it, so the limit of 0.8 gives a fine line two
      // pixels wide, and the limit of 3 takes 0.5, 1.5 and 2.5 on either side for a post six
      // pixels wide.
      const float ax = std::fabs(dx) * half, ay = std::fabs(dy) * half;  // pixels from the axes
      const bool fine = (ax < 0.8f || ay < 0.8f) && r < 0.94f;
      const bool post =
          ((ax < 3.0f && std::fabs(dy) > 0.45f) || (ay < 3.0f && std::fabs(dx) > 0.45f)) &&
          r < 0.94f;
      bool dot = false;
      for (int k = 1; k <= 4; ++k) {
        const float at = 0.09f * static_cast<float>(k);
        const float ddx = std::fabs(dx) - at, ddy = std::fabs(dy) - at;
        if ((ay < 1.0f && std::fabs(ddx) * half < 3.2f) ||
            (ax < 1.0f && std::fabs(ddy) * half < 3.2f)) {
          dot = dot || (ax * ax + ddy * ddy * half * half < 10.0f) ||
                (ay * ay + ddx * ddx * half * half < 10.0f);
        }
      }
      // This comes after the shading so that the lines stay fully black where they cross the
      // vignette.
      if (fine || post || dot) {
        alpha = 1;
        grey = 0;
      }
      float red = grey;
      // The centre is painted last, over the cross. Only the red channel is raised; green and blue
      // keep grey, which is 0 this close to the middle.
      if (r * half < 2.6f) {
        alpha = 1;
        red = 0.95f;
      }
      t->setPixel(x, y, byte(red), byte(grey), byte(grey), byte(alpha));
    }
  }
  return t;
}

// Four short strokes round a gap: the hip crosshair.
TexturePtr crosshairTexture() {
  // An odd side gives a true middle pixel, 16. The strokes cover 0 to 11 and 21 to 32, twelve
  // pixels each, round a gap of nine. Each is three pixels thick, with the outer two at alpha 120
  // to soften the edge.
  constexpr int kSide = 33;
  auto t = std::make_shared<engine::Texture>(kSide, kSide, 0u);
  t->name = "crosshair";
  for (int i = 0; i < kSide; ++i) {
    const bool stroke = i < 12 || i > 20;
    if (!stroke) continue;
    for (int w = 15; w <= 17; ++w) {
      t->setPixel(i, w, 255, 255, 255, w == 16 ? 255 : 120);
      t->setPixel(w, i, 255, 255, 255, w == 16 ? 255 : 120);
    }
  }
  return t;
}

// Rings on a target board: white and black with a red middle.
TexturePtr targetFace() {
  constexpr int kSide = 128;
  auto t = std::make_shared<engine::Texture>(kSide, kSide, 0xFFFFFFFFu);
  t->name = "target_face";
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
      const float r = std::sqrt(dx * dx + dy * dy) / 64.0f;
      // Ten rings of 6.4 pixels each. A pixel 30 from the middle has r = 0.47 and falls in ring 4,
      // which is even and so black; rings 0 and 1 are red, and odd ones from 3 up are white. The
      // corners have r of 1 or more and are caught first.
      const int ring = static_cast<int>(r * 10);
      if (r >= 1) {
        t->setPixel(x, y, 210, 190, 150, 255);  // the plywood round the face
      } else if (ring < 2) {
        t->setPixel(x, y, 220, 30, 30, 255);
      } else if (ring % 2 == 0) {
        t->setPixel(x, y, 20, 20, 20, 255);
      } else {
        t->setPixel(x, y, 245, 245, 240, 255);
      }
    }
  }
  return t;
}

// ---- The field ----

void buildLight() {
  // The render settings are static values, not part of the scene's objects, so building the range
  // overwrites whatever was set before.
  engine::RenderSettings::ambientLight = {0.42f, 0.43f, 0.45f, 1};
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = {0.70f, 0.76f, 0.82f, 1};
  engine::RenderSettings::fogDensity = 0.0025f;
  engine::RenderSettings::skyZenithColor = {0.25f, 0.45f, 0.75f, 1};
  engine::RenderSettings::skyHorizonColor = {0.74f, 0.81f, 0.88f, 1};
  engine::RenderSettings::skyGroundColor = {0.38f, 0.36f, 0.30f, 1};
  engine::RenderSettings::skySunSize = 0.03f;
  GameObject* sun = engine::createObject("Directional Light");
  sun->transform().setEulerAngles({42, -35, 0});
  auto* light = sun->addComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = {1, 0.95f, 0.86f, 1};
  light->shadows = engine::LightShadows::Soft;
}

GameObject* block(const std::string& name, const Vec3& centre, const Vec3& size,
                  const MaterialPtr& m, const char* tag, int layer = 0) {
  return solidBox(name, centre, size, m, tag, layer);
}

// Returns null when the model can't be made. The callers here ignore the result, so the field
// simply goes without that prop.
GameObject* prop(engine::Scene& s, const char* model, const std::string& name, const Vec3& at,
                 float yaw, float scale, const Vec3& box, const char* tag) {
  GameObject* go = engine::instantiateModel(s.engine(), model, at, engine::euler(0, yaw, 0));
  if (!go) return nullptr;
  go->setName(name);
  go->setTag(tag);
  go->setLayer(layers::kSightBlock);
  go->transform().setLocalScale({scale, scale, scale});
  auto* collider = go->addComponent<engine::BoxCollider>();
  // The box is given in the model's own units and grows with the object's scale: a tree's 0.35 x 3
  // x 0.35 at scale 1.5 blocks 0.525 x 4.5 x 0.525 m.
  collider->setSize(box);
  // Raised by half its height so that the box stands on the model's origin, which is placed at
  // ground level.
  collider->setCenter({0, box.y / 2, 0});
  return go;
}

void buildField(engine::Scene& s) {
  GameObject* ground = engine::createPrimitive(PrimitiveType::Plane, "Ground", nullptr,
                                               texturedMaterial("textures/grass.png", {80, 100}));
  ground->transform().setPosition({0, 0, 150});
  ground->transform().setLocalScale({40, 1, 50});  // 400 x 500 m
  ground->setTag("Dirt");
  auto* floor = ground->addComponent<engine::BoxCollider>();
  // The scale stretches this to 400 x 0.2 x 500 m. With its centre 0.1 m down, the top lies
  // exactly at height 0, level with the drawn plane. A little thickness gives falling things
  // something to land on.
  floor->setSize({10, 0.2f, 10});
  floor->setCenter({0, -0.1f, 0});
  GameObject* lane = engine::createPrimitive(PrimitiveType::Plane, "Lane", nullptr,
                                             texturedMaterial("textures/dirt.png", {3, 60}));
  // Lifted 1 cm so that the lane and the ground don't flicker through each other at the same
  // depth. It is 16 m wide and runs from z = 0 to 190.
  lane->transform().setPosition({0, 0.01f, 95});
  lane->transform().setLocalScale({1.6f, 1, 19});

  // The shooter's tower: a concrete floor on legs, sandbags at its front edge.
  const MaterialPtr concrete = texturedMaterial("textures/concrete.png", {2, 2});
  const MaterialPtr wood = texturedMaterial("textures/wood.png", {1, 3});
  // Centred 0.2 m below kTowerTop and 0.4 m thick, so its upper face is at exactly 3 m, the height
  // the rig is placed from.
  block("TowerFloor", {0, kTowerTop - 0.2f, 0}, {5, 0.4f, 5}, concrete, "Concrete");
  // Bit 0 of i picks left or right, and the first two legs are at the front. Each is 2.6 m tall
  // with its centre at 1.3 m, so it fills the space from the ground to the underside of the floor.
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 ? 2.2f : -2.2f, z = i < 2 ? 2.2f : -2.2f;
    block("TowerLeg" + std::to_string(i + 1), {x, (kTowerTop - 0.4f) / 2, z},
          {0.4f, kTowerTop - 0.4f, 0.4f}, wood, "Wood");
  }
  // The rail ends at 3.7 m, about a metre below the shooter's eyes at 4.75 m, so it stops him
  // walking off without blocking the view of the field.
  block("TowerRail", {0, kTowerTop + 0.35f, 2.35f}, {5, 0.7f, 0.3f}, wood, "Wood");
  block("TowerBack", {0, kTowerTop + 0.5f, -2.4f}, {5, 1.0f, 0.2f}, wood, "Wood");
  prop(s, "models/sandbags.glb", "TowerSandbags", {0, kTowerTop + 0.0f, 2.0f}, 0, 1,
       {2.0f, 0.8f, 0.7f}, "Dirt");

  // The backstop at the far end and the props the soldiers walk among.
  block("Berm", {0, 4, 290}, {260, 8, 12}, texturedMaterial("textures/dirt.png", {40, 2}), "Dirt",
        layers::kSightBlock);
  const Vec3 crates[] = {{-14, 0, 118}, {16, 0, 142}, {-6, 0, 176}, {24, 0, 198}, {-28, 0, 210}};
  int n = 0;
  // The counter supplies both the name and the turn, so that the crates don't all face the same
  // way: Crate3 is turned 51 degrees. The barrels and rocks are numbered and turned in the same
  // manner.
  for (const Vec3& c : crates) {
    ++n;
    prop(s, "models/crate.glb", "Crate" + std::to_string(n), c, 17.0f * n, 1.3f, {1, 1, 1}, "Wood");
  }
  const Vec3 barrels[] = {{9, 0, 126}, {-20, 0, 160}, {30, 0, 170}, {4, 0, 220}};
  n = 0;
  for (const Vec3& b : barrels) {
    ++n;
    prop(s, "models/barrel.glb", "Barrel" + std::to_string(n), b, 40.0f * n, 1,
         {0.62f, 0.92f, 0.62f}, "Metal");
  }
  // Trees alternate left and right in three depths, 19 m apart along the field. For i = 4 the side
  // is -1 and the offset 48 + 9 = 57, so Tree5 stands at x = -57, z = 96. None comes nearer than
  // 48 m to the middle, outside the targets and the soldiers' beats.
  for (int i = 0; i < 14; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const Vec3 at{side * (48.0f + static_cast<float>(i % 3) * 9.0f), 0, 20.0f + 19.0f * i};
    prop(s, "models/tree.glb", "Tree" + std::to_string(i + 1), at, 47.0f * i, 1.5f,
         {0.35f, 3.0f, 0.35f}, "Wood");
  }
  const Vec3 rocks[] = {{-36, 0, 70}, {38, 0, 95}, {-40, 0, 150}, {42, 0, 240}};
  n = 0;
  for (const Vec3& r : rocks) {
    ++n;
    prop(s, "models/rock.glb", "Rock" + std::to_string(n), r, 61.0f * n, 2.0f, {1.4f, 0.9f, 1.4f},
         "Concrete");
  }
}

// A board on a post, hinged at its foot, turned to face the tower.
void buildTarget(int index, const Vec3& at, const TexturePtr& face) {
  // The root stands at the foot of the post, and the parts hang from it at local offsets, so
  // turning the root tips post, board and face as one.
  GameObject* root = engine::createObject("Target" + std::to_string(index));
  root->transform().setPosition(at);
  // Its face is its -z side: +z points away from the tower.
  root->transform().setRotation(engine::lookRotation(Vec3(at.x, 0, at.z)));
  auto* target = root->addComponent<touch::RangeTarget>();
  target->hitSound = sound("impact_wood");
  GameObject* post = engine::createPrimitive(PrimitiveType::Box, "Post", root,
                                             engine::Material::create({0.45f, 0.33f, 0.2f, 1}));
  post->transform().setLocalPosition({0, 0.55f, 0});
  post->transform().setLocalScale({0.12f, 1.1f, 0.12f});
  GameObject* board = engine::createPrimitive(PrimitiveType::Box, "Board", root,
                                              engine::Material::create({0.8f, 0.72f, 0.55f, 1}));
  // The post ends at 1.1 m and the board reaches from 1.1 to 2.4 m, so it rests on the post
  // without overlapping it.
  board->transform().setLocalPosition({0, 1.75f, 0});
  board->transform().setLocalScale({1.3f, 1.3f, 0.06f});
  board->setTag("Wood");
  board->addComponent<engine::BoxCollider>();
  // Each board has its own material, but all of them share the one face picture that buildTargets
  // makes.
  MaterialPtr faceLook = engine::Material::create({1, 1, 1, 1});
  faceLook->mainTexture = face;
  GameObject* front = engine::createPrimitive(PrimitiveType::Plane, "Face", root, faceLook);
  // The plane faces up; stood on its edge it faces the tower (the board's -z side).
  front->transform().setLocalPosition({0, 1.75f, -0.035f});
  front->transform().setLocalEulerAngles({-90, 0, 0});
  // Ten units wide before scaling, the plane becomes 1.25 m, just inside the board's 1.3 m. It
  // stands 5 mm in front of the board, whose surface is at -0.03, so that the wood doesn't show
  // through.
  front->transform().setLocalScale({0.125f, 1, 0.125f});
}

void buildTargets() {
  const TexturePtr face = targetFace();
  const Vec3 spots[] = {{-6, 0, 40},  {7, 0, 60},   {-10, 0, 85},
                        {12, 0, 105}, {-3, 0, 135}, {9, 0, 170}};
  int n = 0;
  for (const Vec3& at : spots) buildTarget(++n, at, face);
}

// One soldier's walk: its two ends in world metres and his pace between them. He is created at a.
struct Beat {
  Vec3 a, b;
  float speed;
};

void buildSoldier(engine::Scene& s, int index, const Beat& beat) {
  GameObject* root =
      engine::instantiateModel(s.engine(), "models/soldier.glb", beat.a, engine::kIdentity);
  // Without the model there is nothing to carry the colliders, so this soldier is left out and the
  // others are still built.
  if (!root) return;
  root->setName("Soldier" + std::to_string(index));
  root->setTag("Flesh");
  root->setLayer(layers::kEnemy);
  auto* body = root->addComponent<engine::CapsuleCollider>();
  body->setRadius(0.3f);
  body->setHeight(1.42f);
  // The body's capsule spans 0 to 1.42 m above the feet and stops below the head. With the
  // fallback position, the head's sphere covers 1.47 to 1.77 m, so the two don't overlap and a hit
  // belongs to one or the other.
  body->setCenter({0, 0.71f, 0});
  // The head's zone rides the head bone, so it follows every clip.
  engine::Transform* head = findDeep(root->transform(), "Head");
  GameObject* zone = engine::createObject("HeadZone", head ? &head->gameObject() : root);
  zone->setLayer(layers::kEnemy);
  zone->setTag("Flesh");
  // Below the bone, the offset is a small step up from the bone's origin. Without a bone the zone
  // hangs from the root, so it needs the full height above the ground and no longer follows the
  // animation.
  if (head) {
    zone->transform().setLocalPosition({0, 0.1f, 0});
  } else {
    zone->transform().setLocalPosition({0, 1.62f, 0});
  }
  zone->addComponent<engine::SphereCollider>()->setRadius(0.15f);
  auto* hitZone = zone->addComponent<touch::RangeHitZone>();
  hitZone->head = true;
  hitZone->damageMultiplier = 4;
  auto* soldier = root->addComponent<touch::RangeSoldier>();
  soldier->pointA = beat.a;
  soldier->pointB = beat.b;
  soldier->walkSpeed = beat.speed;
  // Soldiers 1 to 6 rest for 3, 4, 2, 3, 4 and 2 seconds, so neighbours in the list don't pause
  // for the same time.
  soldier->restSeconds = 2.0f + static_cast<float>(index % 3);
  soldier->deathSound = sound("enemy_death");
}

void buildSoldiers(engine::Scene& s) {
  const Beat beats[] = {{{-24, 0, 120}, {-4, 0, 124}, 1.3f}, {{8, 0, 150}, {30, 0, 146}, 1.5f},
                        {{-30, 0, 185}, {-8, 0, 190}, 1.2f}, {{4, 0, 205}, {26, 0, 214}, 1.6f},
                        {{-16, 0, 235}, {12, 0, 240}, 1.4f}, {{18, 0, 255}, {-6, 0, 258}, 1.1f}};
  int n = 0;
  for (const Beat& b : beats) buildSoldier(s, ++n, b);
}

// ---- The rig ----

engine::Prefab bulletTemplate() {
  // A prefab here is a name and a function that fills in the object it is handed. Nothing is added
  // to the field when this is called, and the sounds are looked up when the function runs.
  return {"Bullet", [](GameObject& root) {
            root.addComponent<touch::Bullet>();
            auto* hit = root.addComponent<touch::BulletHit>();
            hit->damage = 100;
            hit->layerMask = kBulletMask;
            hit->fleshSound = sound("impact_flesh");
            hit->hardSound = sound("impact_dirt");
            // A template inside a template: the puff has its own function, so the dust is an
            // object separate from the bullet and doesn't depend on the bullet's components.
            hit->impact = {"BulletPuff", [](GameObject& puff) {
                             auto* dust = puff.addComponent<engine::ParticleEmitter>();
                             dust->oneShot = true;
                             dust->minEmission = 10;
                             dust->maxEmission = 14;
                             dust->minSize = 0.25f;
                             dust->maxSize = 0.5f;
                             dust->minEnergy = 0.6f;
                             dust->maxEnergy = 1.1f;
                             dust->localVelocity = {0, 0, 1.2f};
                             dust->rndVelocity = {0.8f, 0.8f, 0.8f};
                             dust->force = {0, -1.5f, 0};
                             // Opacity falls from 0.9 through 0.5 to 0 while the size grows, so
                             // the dust thins out instead of vanishing at once.
                             dust->colorAnimation = {{0.55f, 0.48f, 0.38f, 0.9f},
                                                     {0.6f, 0.55f, 0.45f, 0.5f},
                                                     {0.65f, 0.6f, 0.5f, 0}};
                             dust->sizeOverLife = {0.6f, 1.2f, 1.6f};
                           }};
          }};
}

engine::Prefab shellTemplate() {
  return {"Shell", [](GameObject& root) {
            // The root carries the body and collider, so this is the layer that the collision rule
            // in buildSniperRange goes by. The main camera still draws shells, as its mask leaves
            // out just the rifle and radar layers.
            root.setLayer(kShellLayer);
            GameObject* brass =
                engine::createPrimitive(PrimitiveType::Cylinder, "Brass", &root,
                                        engine::Material::create({0.85f, 0.65f, 0.25f, 1}));
            brass->transform().setLocalScale({0.012f, 0.03f, 0.012f});
            brass->setLayer(kShellLayer);
            auto* body = root.addComponent<engine::Rigidbody>();
            body->setMass(0.02f);
            auto* collider = root.addComponent<engine::CapsuleCollider>();
            collider->setRadius(0.006f);
            collider->setHeight(0.06f);
            auto* source = root.addComponent<engine::AudioSource>();
            source->playOnAwake = false;
            source->spatialBlend = 1;
            auto* drop = root.addComponent<touch::ShellDrop>();
            // A clip that isn't found is skipped, so the list gets no null entry from here.
            if (engine::AudioClip* clink = sound("shell_bounce")) drop->Sounds.push_back(clink);
          }};
}

// The bolt worked by hand, made here since the rifle's file brings none: the rifle rolls a
// little, the handle lifts, the bolt comes back and goes home.
AnimationClip boltClip(GameObject& rifle) {
  // The keys hold absolute local positions, so they are built from where the parts stand now. Call
  // this while the rifle is still in its rest pose, before any clip has moved it. A part that
  // isn't found gets no curves.
  AnimationClip clip("Bolt", engine::WrapMode::Once);
  engine::Transform* bolt = rifle.transform().find("Rig/Weapon/Bolt");
  engine::Transform* weapon = rifle.transform().find("Rig/Weapon");
  if (bolt) {
    const float z = bolt->localPosition().z;
    clip.setCurve(
        "Rig/Weapon/Bolt", CurveProperty::PositionZ,
        AnimationCurve::smooth({{0, z}, {0.25f, z}, {0.45f, z - 0.08f}, {0.65f, z}, {0.9f, z}}));
    // The handle is up by 0.2 s and stays up until 0.7 s, while the bolt slides 8 cm back and home
    // between 0.25 and 0.65 s. The handle's turn must enclose the slide, or the bolt would move
    // while still locked.
    clip.setCurve(
        "Rig/Weapon/Bolt", CurveProperty::EulerZ,
        AnimationCurve::smooth({{0, 0}, {0.2f, -70}, {0.7f, -70}, {0.85f, 0}, {0.9f, 0}}));
  }
  if (weapon) {
    const Vec3 p = weapon->localPosition();
    // Roll and height return to their first values at 0.9 s, together with the bolt's last key, so
    // the clip ends where it began.
    clip.setCurve("Rig/Weapon", CurveProperty::EulerZ,
                  AnimationCurve::smooth({{0, 0}, {0.2f, 12}, {0.7f, 12}, {0.9f, 0}}));
    clip.setCurve(
        "Rig/Weapon", CurveProperty::PositionY,
        AnimationCurve::smooth({{0, p.y}, {0.2f, p.y - 0.02f}, {0.7f, p.y - 0.02f}, {0.9f, p.y}}));
  }
  return clip;
}

// What sets one rifle apart from the other. The model, sounds, zoom steps and templates are the
// same for both and are set in buildRifle.
struct RifleSpec {
  const char* name;
  bool semiAuto;
  int clipSize;
  float cooldown;
  float kick;
};

touch::Gun* buildRifle(engine::Scene& s, GameObject& rig, GameObject& camera,
                       const RifleSpec& rifleKind, const TexturePtr& scope,
                       const TexturePtr& cross) {
  GameObject* rifle = engine::instantiateModel(s.engine(), "models/sniper_rifle.glb", Vec3(0.0f),
                                               engine::kIdentity, &rig);
  if (!rifle) return nullptr;
  rifle->setName(rifleKind.name);
  // The same local point as the GunCamera in buildRig, so the model's origin sits at that camera's
  // eye.
  rifle->transform().setLocalPosition({0, kEyeOverCentre, 0});
  rifle->transform().setLocalRotation(engine::kIdentity);
  // The rifle camera draws this layer and the main camera leaves it out. A part missed here would
  // be drawn by the wrong camera, with a 60 degree view instead of 75.
  setLayerRecursively(*rifle, kGunLayer);
  if (auto* anim = rifle->getComponent<engine::Animation>()) {
    // The clip is made first, because playing Neutral could move the parts whose resting positions
    // boltClip reads.
    anim->addClip(boltClip(*rifle));
    if (anim->state("Neutral")) anim->play("Neutral");
  }
  GameObject* ejection = engine::createObject("ShellSpawn", rifle);
  // Hung on the bolt, the spawn point moves with it; without a bolt it stays on the rifle. The
  // local position is set after the change of parent, so it is measured from whichever parent it
  // ends up with.
  if (engine::Transform* bolt = rifle->transform().find("Rig/Weapon/Bolt")) {
    ejection->transform().setParent(bolt, false);
  }
  ejection->transform().setLocalPosition({-0.04f, 0.06f, -0.02f});
  auto* source = rifle->addComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* gun = rifle->addComponent<touch::Gun>();
  gun->Bullets = bulletTemplate();
  gun->Shell = shellTemplate();
  gun->ShellSpawn = ejection;
  gun->NormalCamera = &camera;
  gun->FireRate = 0.2f;
  gun->KickPower = rifleKind.kick;
  // A narrower angle gives a larger picture. Against the main camera's 60 degrees, 24 magnifies
  // about 2.7 times and 6 about 11 times (tan 30 / tan 3).
  gun->ZoomFOVLists = {24, 16, 10, 6};
  gun->CooldownTime = rifleKind.cooldown;
  gun->CrosshairImg = cross;
  gun->CrosshairZoom = scope;
  gun->SoundGunFire = sound("sniper_shot");
  gun->SoundBoltStart = sound("bolt");
  gun->SoundBoltEnd = sound("shell_insert");
  gun->SoundReloadStart = sound("mag_out");
  gun->SoundReloadEnd = sound("mag_in");
  gun->SemiAuto = rifleKind.semiAuto;
  // The rifle starts with a full clip.
  gun->Clip = gun->ClipSize = rifleKind.clipSize;
  gun->AmmoIn = 1;
  // These names must match the rifle's clips exactly. Bolt is the one added above by boltClip; the
  // other three have to come with the model.
  gun->IdlePose = "Neutral";
  gun->ShootPose = "Fire";
  gun->ReloadPose = "Reload";
  gun->BoltPose = "Bolt";
  return gun;
}

engine::TouchButton* roundButton(GameObject& parent, const char* name, const char* label,
                                 Vec2 centre, float diameter, const Color& fill) {
  GameObject* go = engine::createObject(name, &parent);
  auto* b = go->addComponent<engine::TouchButton>();
  b->label = label;
  b->fontSize = 24;
  b->fill = fill;
  // The anchor's x of 1 is the right side, so a negative x leads into the screen. The fire button,
  // 150 across and centred at -95, ends 95 - 75 = 20 units from that side.
  b->placement = engine::TouchPlacement{{1, 0}, centre, diameter};
  return b;
}

// Plain pointers to what the later build steps connect to. The three controllers are components of
// root, so they last as long as it does.
struct Rig {
  GameObject* root;
  touch::FPSController* view;
  touch::GunHanddle* guns;
  touch::FPSInputController* controls;
};

Rig buildRig(engine::Scene& s) {
  GameObject* root = engine::createObject("SniperRig");
  root->setTag("Player");
  root->setLayer(layers::kPlayer);
  // The capsule is 2 m high, so from a centre at 4.05 m its feet start at 3.05 m, 5 cm over the
  // floor. Starting clear of the floor keeps it from being caught inside the floor's collider.
  root->transform().setPosition({0, kTowerTop + 1.05f, 0});
  auto* capsule = root->addComponent<engine::CharacterController>();
  capsule->setHeight(2);
  capsule->setRadius(0.4f);
  root->addComponent<touch::CharacterMotor>();
  auto* view = root->addComponent<touch::FPSController>();
  auto* guns = root->addComponent<touch::GunHanddle>();
  auto* controls = root->addComponent<touch::FPSInputController>();

  GameObject* camera = engine::createObject("Main Camera", root);
  camera->setTag("MainCamera");
  // Rests 0.4 m above the centre; the standing bob adds 0.3 m, which brings it to 0.7 m, level
  // with the rifle's camera.
  camera->transform().setLocalPosition({0, kEyeOverCentre - kStandingBob, 0});
  auto* cam = camera->addComponent<engine::Camera>();
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 900;
  cam->clearFlags = engine::CameraClearFlags::Skybox;
  cam->cullingMask = ~static_cast<std::uint32_t>(bit(kGunLayer) | bit(layers::kRadar));
  camera->addComponent<engine::AudioListener>();

  // The rifle's own camera sits where the rifle's model expects the eye, still while the view
  // bobs, and draws over the world.
  GameObject* gunCamera = engine::createObject("GunCamera", root);
  gunCamera->transform().setLocalPosition({0, kEyeOverCentre, 0});
  auto* gunView = gunCamera->addComponent<engine::Camera>();
  gunView->fieldOfView = 75;  // the view models are made for this
  // The rifle comes right up to the eye, so the near plane must be very close or its rear would be
  // cut away. The short far plane keeps depth precise over that range.
  gunView->nearClipPlane = 0.01f;
  gunView->farClipPlane = 5;
  gunView->depth = 1;
  // Clearing depth alone keeps the world already drawn and forgets its distances, so a nearby rail
  // can't hide the rifle. It relies on this camera drawing after the main one, hence the depth of
  // 1.
  gunView->clearFlags = engine::CameraClearFlags::Depth;
  gunView->cullingMask = static_cast<std::uint32_t>(bit(kGunLayer));
  view->FPSCamera = cam;
  view->GunView = gunView;

  // Both pictures are worked out pixel by pixel, so they are made once and shared by the rifles.
  const TexturePtr scope = scopeTexture();
  const TexturePtr cross = crosshairTexture();
  // Raising kRangeRifles needs a new row here; without one, the extra entry would be zeroed and
  // have a null name.
  const RifleSpec rifles[kRangeRifles] = {{"BoltRifle", false, 5, 0.8f, 10},
                                          {"MarksmanRifle", true, 10, 0.35f, 6}};
  for (const RifleSpec& rifleKind : rifles) {
    // A rifle that fails to load isn't added, so any after it move up one place in Guns.
    if (touch::Gun* gun = buildRifle(s, *root, *camera, rifleKind, scope, cross))
      guns->Guns.emplace_back(gun);
  }

  controls->zoomLabel = "瞄准";
  controls->zoomButton.normal.background =
      engine::makeDiscTexture(96, {0.2f, 0.25f, 0.3f, 0.6f}, {1, 1, 1, 0.7f});
  controls->zoomButton.active.background =
      engine::makeDiscTexture(96, {0.35f, 0.45f, 0.5f, 0.8f}, {1, 1, 1, 0.9f});
  // Hover shares the normal picture, so a mouse pointer resting on the button doesn't look like a
  // press.
  controls->zoomButton.hover.background = controls->zoomButton.normal.background;
  controls->zoomButton.normal.textColor = controls->zoomButton.hover.textColor =
      controls->zoomButton.active.textColor = {1, 1, 1, 0.95f};
  controls->zoomButton.fontSize = 30;
  controls->zoomButton.alignment = engine::TextAnchor::MiddleCenter;
  return {root, view, guns, controls};
}

// Needs the finished rig and HUD, since it joins the buttons and keys to both.
void buildTouchKit(Rig& rig, touch::RangeHud& hud) {
  GameObject* kit = engine::createObject("TouchControls");
  kit->addComponent<engine::TouchLayout>();
  engine::TouchButton* fire =
      roundButton(*kit, "FireButton", "开火", {-95, 95}, 150, {0.75f, 0.15f, 0.1f, 0.55f});
  rig.controls->btn_GUITexture = fire;
  // Entry 0 is the look the button starts with, assigned below; entry 1 is a brighter, more solid
  // version of the same disc.
  rig.controls->btn_Textures = {
      engine::makeDiscTexture(128, {0.75f, 0.15f, 0.1f, 0.55f}, {1, 1, 1, 0.6f}),
      engine::makeDiscTexture(128, {1.0f, 0.35f, 0.2f, 0.8f}, {1, 1, 1, 0.9f})};
  fire->texture = rig.controls->btn_Textures[0];
  const Color grey{0.2f, 0.25f, 0.3f, 0.55f};
  engine::TouchButton* breath =
      roundButton(*kit, "BreathButton", "屏息", {-255, 70}, 100, {0.15f, 0.3f, 0.45f, 0.55f});
  engine::TouchButton* reload = roundButton(*kit, "ReloadButton", "换弹", {-95, 250}, 90, grey);
  engine::TouchButton* change = roundButton(*kit, "SwitchButton", "换枪", {-255, 200}, 90, grey);

  // The handlers for buttons and keys live on objects of their own, not under TouchControls, so
  // deactivating the kit doesn't deactivate them.
  GameObject* extras = engine::createObject("RangeButtons");
  auto* buttons = extras->addComponent<touch::RangeButtons>();
  buttons->guns = rig.guns;
  buttons->breathButton = breath;
  buttons->reloadButton = reload;
  buttons->switchButton = change;
  auto* voice = extras->addComponent<engine::AudioSource>();
  voice->playOnAwake = false;
  buttons->voice = voice;
  buttons->gaspSound = sound("gasp");

  GameObject* desk = engine::createObject("DesktopControls");
  auto* keys = desk->addComponent<engine::DesktopControls>();
  // Each entry ties key names to a button on the screen, so keyboard and touch share the same
  // button objects. Holding the breath has two keys.
  keys->imageKeys = {
      {{"space"}, fire}, {{"left shift", "x"}, breath}, {{"r"}, reload}, {{"q"}, change}};
  auto* look = desk->addComponent<touch::RangeKeys>();
  look->controls = rig.controls;
  look->hud = &hud;
  look->guns = rig.guns;
}

}  // namespace

void initialiseRifleSettings() {
  const int gun = engine::PlayerPrefs::getInt(keys::kGun);
  // An unset number reads as 0 and fails the test, as does one above the rifle count, so a gun
  // number from elsewhere in the game can't select a rifle that isn't there.
  if (gun < 1 || gun > kRangeRifles) engine::PlayerPrefs::setInt(keys::kGun, 1);
  // The rifles follow the game's sound switch; before the switch was ever set, they sound.
  const int effects = engine::PlayerPrefs::getInt(keys::kSoundFx);
  // A valid game setting replaces the rifles' own each time. Otherwise a value already stored for
  // the rifles is kept, and 1 is written only over 0: with kSoundFx at 0 and kFx at 2, kFx stays
  // 2.
  if (effects == 1 || effects == 2) {
    engine::PlayerPrefs::setInt(keys::kFx, effects);
  } else if (engine::PlayerPrefs::getInt(keys::kFx) == 0) {
    engine::PlayerPrefs::setInt(keys::kFx, 1);
  }
}

// The order matters: the stored settings are put right before the guns are created, and the rig,
// HUD and referee exist before anything that keeps pointers to them.
void buildSniperRange(engine::Scene& scene) {
  touch::registerRifleDump();
  initialiseRifleSettings();
  // Shells appear close to the shooter's capsule and would knock against it. Just this pair of
  // layers is ignored, so the shells still land on the tower's floor.
  engine::Physics::ignoreLayerCollision(kShellLayer, layers::kPlayer);
  buildLight();
  buildField(scene);
  buildTargets();
  buildSoldiers(scene);
  Rig rig = buildRig(scene);

  GameObject* gui = engine::createObject("GUI");
  auto* hudController = gui->addComponent<touch::GUI_Controllerr>();
  GameObject* tick = engine::createObject("CountdownTick", gui);
  auto* tickSound = tick->addComponent<engine::AudioSource>();
  tickSound->clip = sound("countdown_tick");
  tickSound->loop = true;
  // The tick loops, so it is controlled by switching the whole object, and it starts inactive to
  // keep the range quiet until the HUD needs it.
  tick->setActive(false);
  hudController->timeraudio = tick;

  GameObject* counters = engine::createObject("Counters");
  auto* kills = counters->addComponent<touch::DragonCounter>();
  counters->addComponent<touch::Coins>();
  counters->addComponent<touch::GUI_Score>();
  auto* referee = counters->addComponent<touch::RangeReferee>();
  referee->counter = kills;
  referee->hud = hudController;
  auto* jingles = counters->addComponent<engine::AudioSource>();
  jingles->playOnAwake = false;
  // Success and failure share this one source, which stays silent at the start.
  referee->jingles = jingles;
  referee->successSound = sound("success_jingle");
  referee->failureSound = sound("failure_jingle");

  // Sits on the same object as the other HUD part and is added after the referee, as it needs
  // pointers to both the referee and the kill counter.
  auto* hud = gui->addComponent<touch::RangeHud>();
  hud->hud = hudController;
  hud->counter = kills;
  hud->guns = rig.guns;
  hud->view = rig.view;
  hud->referee = referee;
  buildTouchKit(rig, *hud);
}

}  // namespace scenes
