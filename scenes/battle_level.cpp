/*
 * Builds the level in three passes: ground and paths, then walls, houses and cover, then model
 * props. Solid structures go through block, which takes a box's centre and full size, while props
 * go through placeAll and prop, which take a point on the ground and a shared PropKind. Positions
 * are fixed tables in metres, so heights, scales and colliders have to agree with each other by
 * hand.
 */
#include "scenes/battle_level.h"

#include <algorithm>
#include <string>

#include "game/game_layers.h"
#include "platform/assets/model_prefab.h"
#include "platform/assets/texture_cache.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/scene_parts.h"

using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveType;
using engine::Vec2;
using engine::Vec3;

namespace scenes {
namespace {

// A material showing `picture`, repeated across a surface of `width` x `height` metres.
MaterialPtr textured(const char* picture, float width, float height,
                     const engine::Color& tint = {1, 1, 1, 1}) {
  return tiledMaterial(picture, width, height, tint);
}

// A solid box that blocks movement, shots and (on its layer) soldier sight.
GameObject* block(const std::string& name, const Vec3& centre, const Vec3& size,
                  const char* picture, int layer, const char* tag) {
  // The longer horizontal side sets the texture repeat, so a wall tiles along its length whichever
  // way it runs: {190, 4, 1} and {1, 4, 190} both give 190 by 4.
  return solidBox(name, centre, size, textured(picture, std::max(size.x, size.z), size.y), tag,
                  layer);
}

// What the props of one sort share. Each collider centre is half the collider's height, which
// rests the box on the ground: the barrel is 0.92 high and centred at 0.46.
struct PropKind {
  const char* model;
  Vec3 colliderSize, colliderCentre;  // in the model's own metres
  int layer;
  const char* tag;
};

const PropKind kCrate{
    "models/crate.glb", {1, 1, 1}, {0, 0.5f, 0}, layers::kSightBlockProps, "Wood"};
const PropKind kBarrel{
    "models/barrel.glb", {0.62f, 0.92f, 0.62f}, {0, 0.46f, 0}, layers::kSightBlockProps, "Metal"};
const PropKind kSandbags{
    "models/sandbags.glb", {2.0f, 0.8f, 0.7f}, {0, 0.4f, 0}, layers::kSightBlock, "Dirt"};
const PropKind kRock{
    "models/rock.glb", {1.4f, 0.9f, 1.4f}, {0, 0.45f, 0}, layers::kSightBlock, "Concrete"};
// The collider is a narrow column, not the spread of the model. At the 1.4 scale used below it
// becomes 0.49 m wide and 4.2 m high.
const PropKind kTree{
    "models/tree.glb", {0.35f, 3.0f, 0.35f}, {0, 1.5f, 0}, layers::kSightBlock, "Wood"};

// A model standing on the ground with a box collider over its body.
GameObject* prop(engine::Scene& s, const PropKind& kind, const std::string& name, const Vec3& at,
                 float yaw, float scale = 1) {
  GameObject* go = engine::instantiateModel(s.engine(), kind.model, at, engine::euler(0, yaw, 0));
  // A model that can't be instantiated is skipped; placeAll ignores the result, so the other props
  // are still placed.
  if (!go) return nullptr;
  go->setName(name);
  go->transform().setLocalScale({scale, scale, scale});
  go->setLayer(kind.layer);
  go->setTag(kind.tag);
  auto* box = go->addComponent<engine::BoxCollider>();
  // Given unscaled, because the transform's scale applies to the collider too.
  box->setSize(kind.colliderSize);
  box->setCenter(kind.colliderCentre);
  return go;
}

void buildGround() {
  MaterialPtr grass = textured("textures/grass.png", 200, 200);
  GameObject* ground = engine::createPrimitive(PrimitiveType::Plane, "Ground", nullptr, grass);
  ground->transform().setLocalScale({20, 1, 20});  // the plane is 10 m a side
  ground->setTag("Dirt");
  auto* floor = ground->addComponent<engine::BoxCollider>();
  // Also multiplied by the ground's scale: 10 times 20 covers the full 200 m, while the height
  // stays 0.2. Centred at -0.1, its top lies exactly at y = 0, where the props stand.
  floor->setSize({10, 0.2f, 10});
  floor->setCenter({0, -0.1f, 0});
  // Dirt paths across the compound, a hair above the grass.
  MaterialPtr dirt = textured("textures/dirt.png", 12, 180);
  for (int i = 0; i < 2; ++i) {
    GameObject* path = engine::createPrimitive(PrimitiveType::Plane, "Path" + std::to_string(i + 1),
                                               nullptr, dirt);
    // Level with the grass, the two surfaces would flicker against each other.
    path->transform().setPosition({0, 0.01f, 0});
    // The first path runs along z and the second, turned 90 degrees, along x. Each measures 12 by
    // 180 m, matching the size given to the dirt texture.
    path->transform().setEulerAngles({0, i * 90.0f, 0});
    path->transform().setLocalScale({1.2f, 1, 18});
  }
}

void buildWallsAndBuildings() {
  const char* wall = "textures/concrete.png";
  // The four walls meet at the corners, 95 m out. Their outer faces at 95.5 m stay inside the
  // ground's 100 m edge.
  block("WallNorth", {0, 2, 95}, {190, 4, 1}, wall, layers::kSightBlock, "Concrete");
  block("WallSouth", {0, 2, -95}, {190, 4, 1}, wall, layers::kSightBlock, "Concrete");
  block("WallEast", {95, 2, 0}, {1, 4, 190}, wall, layers::kSightBlock, "Concrete");
  block("WallWest", {-95, 2, 0}, {1, 4, 190}, wall, layers::kSightBlock, "Concrete");
  struct House {
    Vec3 at, size;
  };
  // Each y is half the building's height, so a changed height needs a changed centre, or the house
  // floats or sinks.
  const House houses[] = {{{-40, 4, 40}, {16, 8, 12}},  {{35, 5, 45}, {14, 10, 14}},
                          {{-45, 3, -35}, {12, 6, 18}}, {{40, 3.5f, -40}, {18, 7, 10}},
                          {{0, 6, 70}, {24, 12, 10}},   {{-70, 4, 0}, {10, 8, 24}},
                          {{70, 4, 5}, {10, 8, 20}}};
  int n = 0;
  for (const House& h : houses) {
    // Counted before use, so names start at Building1 and the odd numbers get brick.
    ++n;
    block("Building" + std::to_string(n), h.at, h.size,
          n % 2 ? "textures/brick.png" : "textures/concrete.png", layers::kSightBlock, "Concrete");
  }
  const Vec3 covers[] = {{-15, 0.75f, 15}, {18, 0.75f, 20}, {-20, 0.75f, -15},
                         {15, 0.75f, -18}, {0, 0.75f, 35},  {0, 0.75f, -35}};
  n = 0;
  for (const Vec3& c : covers) {
    block("Cover" + std::to_string(++n), c, {8, 1.5f, 0.6f}, wall, layers::kSightBlock, "Concrete");
  }
}

// One prop of `kind` at each spot, named "<name>1", "<name>2", ..., each turned a little more.
template <std::size_t N>
void placeAll(engine::Scene& s, const PropKind& kind, const char* name, const Vec3 (&spots)[N],
              float yawStep, float scale = 1) {
  // N comes from the array itself, so adding a spot to a table is enough to place another prop.
  for (std::size_t i = 0; i < N; ++i) {
    // Starts at one step, not zero: crates turn 23, 46, 69 degrees and so on.
    const float yaw = static_cast<float>(i + 1) * yawStep;
    prop(s, kind, name + std::to_string(i + 1), spots[i], yaw, scale);
  }
}

void buildProps(engine::Scene& s) {
  // The last crate's y of 1.2 equals the height of a crate at scale 1.2, so changing the scale
  // means changing that y as well.
  const Vec3 crates[] = {{-8, 0, 8},   {-9.3f, 0, 8.2f}, {10, 0, -6},   {25, 0, 30},
                         {-30, 0, 20}, {30, 0, -25},     {-25, 0, -28}, {55, 0, 60},
                         {-55, 0, 60}, {60, 0, -60},     {-60, 0, -60}, {-8.6f, 1.2f, 8.1f}};
  placeAll(s, kCrate, "Crate", crates, 23, 1.2f);  // the last one stacked on the first two
  const Vec3 barrels[] = {{12, 0, -8},   {12.8f, 0, -7.4f}, {-33, 0, 22}, {58, 0, 57},
                          {-58, 0, -57}, {27, 0, -43},      {-12, 0, 60}};
  placeAll(s, kBarrel, "Barrel", barrels, 40);
  const Vec3 sandbags[] = {{-15, 0, 17}, {18, 0, 22}, {0, 0, -37}, {-48, 0, 5}, {48, 0, -5}};
  // A step of zero leaves all the sandbags facing the same way.
  placeAll(s, kSandbags, "Sandbags", sandbags, 0);
  const Vec3 rocks[] = {{-80, 0, 40}, {82, 0, 30},   {-30, 0, 80},
                        {45, 0, 80},  {-85, 0, -70}, {20, 0, -80}};
  placeAll(s, kRock, "Rock", rocks, 61, 1.5f);
  const Vec3 trees[] = {{-85, 0, 85}, {-75, 0, 88}, {88, 0, 85},  {85, 0, -85}, {-88, 0, -40},
                        {88, 0, 50},  {-20, 0, 88}, {25, 0, -88}, {-60, 0, 30}, {62, 0, -20}};
  placeAll(s, kTree, "Tree", trees, 47, 1.4f);
}

}  // namespace

void buildBattleLevel(engine::Scene& scene) {
  buildGround();
  buildWallsAndBuildings();
  buildProps(scene);
}

}  // namespace scenes
