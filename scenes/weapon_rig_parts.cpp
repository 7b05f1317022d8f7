/*
 * Makes the look and sound of shooting in code: textures painted pixel by pixel, particle emitters
 * filled from constant tables, prefab recipes and keyframed camera clips. A pixel's colour goes
 * from a shade function through radialPicture to put; an emitter's settings go from a Look through
 * effect to emitter. fillEffects joins these paths and stores the results in a WeaponEffects. A
 * prefab holds a lambda that builds its objects later, on the root it is handed, so it captures
 * what it needs by value.
 */
#include "scenes/weapon_rig_parts.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/gui/gui_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/decal.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "player/fade_out_decals.h"
#include "player/shell_ejection.h"
#include "player/weapon_effects.h"
#include "scenes/weapon_rig.h"

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::TexturePtr;
using engine::Vec3;

namespace scenes::weapon_parts {
namespace {

// The clamp comes first because converting an out-of-range float to an 8-bit integer is undefined.
// Adding 0.5 rounds instead of cutting off: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, stored
// as 255.
std::uint8_t byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void put(engine::Texture& t, int x, int y, const Color& c) {
  t.setPixel(x, y, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// A small repeatable noise, so each hole picture has its own torn edge.
float hashNoise(int x, int y, int seed) {
  // Unsigned arithmetic: the products wrap by design.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2147483647u;
  // Folds the high bits down before the multiply and again after it, so neighbouring pixels differ
  // widely. The low 16 bits over 65535 give 0 to 1, both included.
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

TexturePtr picture(const char* name) {
  auto t = std::make_shared<engine::Texture>(64, 64, 0u);
  t->name = name;
  t->filterLinear = true;
  return t;
}

// A 64x64 picture drawn about its centre: `shade(x, y, r, angle)` colours each pixel from its
// distance to the centre (1 at the edge's middle) and its angle.
template <typename Shade>
TexturePtr radialPicture(const char* name, Shade shade) {
  TexturePtr t = picture(name);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The centre lies between pixels 31 and 32, so offsets run evenly from -0.984 to +0.984. In
      // the corners r reaches about 1.39, so a shade function has to return a clear colour beyond
      // 1, or the picture's square outline shows.
      const float dx = (static_cast<float>(x) - 31.5f) / 32,
                  dy = (static_cast<float>(y) - 31.5f) / 32;
      put(*t, x, y, shade(x, y, std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx)));
    }
  }
  return t;
}

engine::AudioClip* sound(const char* name) {
  return engine::AudioClip::find(name);
}

// Drops names that find no clip, so the list holds no nulls but may be shorter than the names
// given, even empty. Code that picks a sound from it has to allow for that.
WeaponEffects::Sounds sounds(std::initializer_list<const char*> names) {
  WeaponEffects::Sounds out;
  for (const char* n : names) {
    if (engine::AudioClip* c = sound(n)) out.push_back(c);
  }
  return out;
}

// ---------------------------------------------------------------- emitters

struct Look {
  // The tables below fill these fields by position, so a new field belongs at the end with a
  // default; anywhere else it shifts the numbers after it. An end alpha of 0 fades a particle out,
  // while dirt, wood and stone bits keep alpha 1 to the end.
  Color start, end;
  float minSize, maxSize;
  float minLife, maxLife;
  Vec3 velocity;  // along the emitter's axes: +Y is the hit normal
  Vec3 spread;
  // Downward pull, stored positive and negated into the force by emitter(). A negative value lifts
  // instead: -2 in kBubbles becomes an upward force of 2.
  float gravity;
  int minCount, maxCount;
  bool additive = false;
  std::vector<float> sizes{};
};

// Returns one of two white, unlit materials, both made on the first call and shared by the
// emitters of that blend mode. White leaves the tint to colorAnimation. Changing a returned
// material changes it for those emitters together.
MaterialPtr particleMaterial(bool additive) {
  auto unlit = [](engine::BlendMode mode) {
    MaterialPtr m = engine::Material::create(Color(1), mode);
    m->unlit = true;
    return m;
  };
  static MaterialPtr blended = unlit(engine::BlendMode::Transparent);
  static MaterialPtr added = unlit(engine::BlendMode::Additive);
  return additive ? added : blended;
}

engine::ParticleEmitter* emitter(engine::Scene& scene, GameObject* parent, const char* name,
                                 const Look& look) {
  GameObject* go = scene.createObject(name, parent);
  auto* e = go->addComponent<engine::ParticleEmitter>();
  e->emitting = false;
  // World space leaves particles in flight where they are when the emitter is moved on, say to the
  // next hit; in local space they would jump with it.
  e->useWorldSpace = true;
  e->minSize = look.minSize;
  e->maxSize = look.maxSize;
  e->minEnergy = look.minLife;
  e->maxEnergy = look.maxLife;
  e->minEmission = static_cast<float>(look.minCount);
  e->maxEmission = static_cast<float>(look.maxCount);
  e->localVelocity = look.velocity;
  e->rndVelocity = look.spread;
  e->force = {0, -look.gravity, 0};
  e->colorAnimation = {look.start, look.end};
  e->sizeOverLife = look.sizes;
  e->maxParticles = 200;
  e->material = particleMaterial(look.additive);
  return e;
}

const Look kSparks{{1, 0.85f, 0.45f, 1}, {1, 0.4f, 0.1f, 0}, 0.015f, 0.03f, 0.12f, 0.25f,
                   {0, 2.5f, 0},         {2.5f, 1.5f, 2.5f}, 6,      6,     10,    true};
const Look kDust{{0.55f, 0.48f, 0.38f, 0.7f},
                 {0.55f, 0.5f, 0.42f, 0},
                 0.08f,
                 0.16f,
                 0.5f,
                 0.9f,
                 {0, 0.8f, 0},
                 {0.3f, 0.3f, 0.3f},
                 0,
                 3,
                 4,
                 false,
                 {1, 2.5f}};
const Look kGreySmoke{{0.6f, 0.6f, 0.6f, 0.6f},
                      {0.65f, 0.65f, 0.65f, 0},
                      0.1f,
                      0.2f,
                      0.6f,
                      1.1f,
                      {0, 0.6f, 0},
                      {0.25f, 0.25f, 0.25f},
                      0,
                      2,
                      3,
                      false,
                      {1, 3}};
const Look kDirtBits{{0.3f, 0.24f, 0.16f, 1},
                     {0.3f, 0.24f, 0.16f, 1},
                     0.015f,
                     0.035f,
                     0.4f,
                     0.7f,
                     {0, 2.2f, 0},
                     {1.4f, 1, 1.4f},
                     9.8f,
                     5,
                     8};
const Look kWoodChips{{0.7f, 0.55f, 0.35f, 1},
                      {0.6f, 0.45f, 0.28f, 1},
                      0.015f,
                      0.04f,
                      0.4f,
                      0.8f,
                      {0, 2.5f, 0},
                      {1.6f, 1, 1.6f},
                      9.8f,
                      5,
                      8};
const Look kStoneChips{{0.62f, 0.6f, 0.56f, 1},
                       {0.55f, 0.53f, 0.5f, 1},
                       0.012f,
                       0.03f,
                       0.35f,
                       0.6f,
                       {0, 2.5f, 0},
                       {1.6f, 1.2f, 1.6f},
                       9.8f,
                       5,
                       8};
const Look kShards{{0.8f, 0.9f, 1, 0.9f},
                   {0.8f, 0.9f, 1, 0},
                   0.01f,
                   0.025f,
                   0.4f,
                   0.7f,
                   {0, 2, 0},
                   {1.8f, 1.2f, 1.8f},
                   9.8f,
                   6,
                   10};
const Look kBlood{{0.45f, 0.02f, 0.02f, 0.95f},
                  {0.3f, 0.01f, 0.01f, 0},
                  0.04f,
                  0.1f,
                  0.25f,
                  0.45f,
                  {0, 0.6f, 0},
                  {1.2f, 1.2f, 1.2f},
                  6,
                  8,
                  12};
const Look kSplash{{0.85f, 0.92f, 1, 0.8f},
                   {0.85f, 0.92f, 1, 0},
                   0.03f,
                   0.07f,
                   0.4f,
                   0.7f,
                   {0, 3.5f, 0},
                   {0.8f, 1, 0.8f},
                   9.8f,
                   10,
                   14};
// Flies along +Z instead of the hit normal, 220 * 0.06 s = 13.2 m in its life. Minimum equals
// maximum and the spread is zero, so tracers are alike and go exactly where the emitter points.
const Look kTracer{{1, 0.9f, 0.6f, 1},
                   {1, 0.75f, 0.4f, 0.6f},
                   0.05f,
                   0.05f,
                   0.06f,
                   0.06f,
                   {0, 0, 220},
                   {0, 0, 0},
                   0,
                   1,
                   1,
                   true};
const Look kBubbles{{0.8f, 0.9f, 1, 0.6f},
                    {0.8f, 0.9f, 1, 0},
                    0.02f,
                    0.05f,
                    0.6f,
                    1.2f,
                    {0, 0, 4},
                    {0.3f, 0.3f, 0.3f},
                    -2,
                    6,
                    9};

// Each pair gets an emitter of its own, even when two name the same Look. The metal effect lists
// kSparks twice, so firing both children gives 12 to 20 sparks instead of 6 to 10.
GameObject* effect(engine::Scene& scene, GameObject* parent, const char* name,
                   std::initializer_list<std::pair<const char*, const Look*>> children) {
  GameObject* root = scene.createObject(name, parent);
  for (const auto& [child, look] : children) emitter(scene, root, child, *look);
  return root;
}

engine::Prefab holes(const char* name, TexturePtr t, float size) {
  return holeTemplate(name, std::move(t), size);
}

}  // namespace

// ---------------------------------------------------------------- pictures

TexturePtr holeTexture(const Color& pit, const Color& rim, int seed) {
  return radialPicture("bullet hole", [&](int x, int y, float r, float angle) {
    // Shifts the edge by -0.05 to +0.10: the sine makes seven lobes round the hole, turned by the
    // seed, and the noise adds a random step for each ninth of a radian. Pit and rim use the same
    // shift, so the rim stays 0.27 wide.
    const float torn = 0.05f * std::sin(angle * 7 + static_cast<float>(seed)) +
                       0.05f * hashNoise(static_cast<int>(angle * 9), seed, seed);
    Color c{0, 0, 0, 0};
    if (r < 0.28f + torn) {
      c = pit;  // the hole itself
    } else if (r < 0.55f + torn) {
      // Runs from 0 at the pit to 1 at the rim's outer edge, where the rim has faded out. With
      // torn 0, r 0.415 and rim alpha 0.8, f is 0.5 and the grain puts alpha between 0.28 and 0.4.
      const float f = (r - 0.28f - torn) / 0.27f;
      c = rim;
      c.a = rim.a * (1 - f) * (0.7f + 0.3f * hashNoise(x, y, seed));
    } else if (r < 0.95f) {
      // Scorch and dust around the hole.
      const float f = (r - 0.55f) / 0.4f;
      // Halving x and y makes the grain 2 by 2 pixels, coarser than the rim's, and seed + 1 gives
      // it another pattern. From r 0.95 outwards the pixel stays clear.
      c = {pit.r, pit.g, pit.b, 0.35f * (1 - f) * hashNoise(x / 2, y / 2, seed + 1)};
    }
    return c;
  });
}

TexturePtr crackTexture() {
  return radialPicture("glass crack", [](int, int, float r, float angle) {
    // Eight cracks, thinning outwards, and a ring half way.
    const float spoke = std::fabs(std::sin(angle * 4));
    const float crack = spoke < 0.06f * (1.1f - r) ? 1.0f : 0.0f;
    const float ring = std::fabs(r - 0.5f) < 0.02f ? 0.6f : 0.0f;
    // Takes the larger of the two, not their sum, so alpha stays at 0.85 or less where a crack
    // crosses the ring.
    float a = std::max(crack, ring) * (r < 0.97f ? 1.0f : 0.0f);
    Color c{0.95f, 0.97f, 1, 0.85f * a};
    if (r < 0.12f) c = {0.1f, 0.1f, 0.12f, 0.9f};
    return c;
  });
}

TexturePtr flashTexture() {
  return radialPicture("muzzle flash", [](int, int, float r, float angle) {
    // How far the flash reaches at this angle. The cosine peaks every 72 degrees, giving five rays
    // out to 1, and the sixth power narrows them, leaving 0.55 in between. At r 0.5 alpha is 0.5
    // along a ray but about 0.09 between two.
    const float star = 0.55f + 0.45f * std::pow(std::fabs(std::cos(angle * 2.5f)), 6.0f);
    const float a = std::clamp(1 - r / star, 0.0f, 1.0f);
    const float core = std::clamp(1 - r / 0.25f, 0.0f, 1.0f);
    return Color{1, 0.75f + 0.25f * core, 0.35f + 0.65f * core, a};
  });
}

TexturePtr scopeTexture() {
  auto t = std::make_shared<engine::Texture>(256, 256, 0u);
  t->name = "scope";
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const float dx = (static_cast<float>(x) - 127.5f) / 128,
                  dy = (static_cast<float>(y) - 127.5f) / 128;
      // Only alpha varies, the colour being black throughout: 0 up to r 0.9, 0.5 at 0.93, and 1
      // from 0.96 out to the corners at about 1.41.
      const float r = std::sqrt(dx * dx + dy * dy);
      // The lens edge darkens over its last few per cent; outside it, black.
      float a = std::clamp((r - 0.9f) / 0.06f, 0.0f, 1.0f);
      // These limits are tied to the 256-pixel grid. The pixels next to the centre are 0.5/128 =
      // 0.0039 off it, so 0.004 gives a hair two pixels wide and a slightly smaller limit would
      // lose it. The next are 1.5/128 = 0.0117 off, so 0.012 makes the posts four pixels wide.
      const bool hair = (std::fabs(dx) < 0.004f || std::fabs(dy) < 0.004f) && r < 0.9f;
      const bool post = (std::fabs(dx) < 0.012f && dy > 0.12f) ||
                        (std::fabs(dy) < 0.012f && std::fabs(dx) > 0.12f);
      if (hair || (post && r < 0.9f)) a = 1;
      put(*t, x, y, {0, 0, 0, a});
    }
  }
  return t;
}

GameObject* scopeOverlay(engine::Scene& scene) {
  // Painted on the first call and kept until the program ends, so later overlays share the
  // textures instead of filling 65536 pixels again.
  static const TexturePtr lens = scopeTexture();
  static const TexturePtr black = std::make_shared<engine::Texture>(1, 1, 0x000000FFu);
  GameObject* root = scene.createObject("ScopeOverlay");
  auto add = [&](const char* name, const TexturePtr& picture) {
    GameObject* go = scene.createObject(name, root);
    go->transform().setPosition({0.5f, 0.5f, -10});  // under the on-screen buttons
    go->transform().setLocalScale({0, 0, 1});
    auto* t = go->addComponent<engine::GUITexture>();
    t->texture = picture;
  };
  add("Lens", lens);
  add("LeftBar", black);
  add("RightBar", black);
  root->setActive(false);
  return root;
}

// ---------------------------------------------------------------- templates

engine::Prefab holeTemplate(const char* name, TexturePtr texture, float size) {
  // The lambda holds its own texture pointer, so the template keeps the picture alive and the
  // holes made from it share one texture.
  return {name, [texture, size](GameObject& root) {
            auto* decal = root.addComponent<engine::Decal>();
            decal->texture = texture;
            decal->size = {size, size};
            root.addComponent<FadeOutDecals>();
          }};
}

engine::Prefab shellBody() {
  // Has no mesh of its own; shellMesh supplies the visible half. The sound is looked up each time
  // a case is made, not when the template is, and a missing clip leaves shellSounds as it was.
  return {"ShellCase", [](GameObject& root) {
            root.setLayer(kShellLayer);
            auto* body = root.addComponent<engine::Rigidbody>();
            body->setMass(0.02f);
            body->setAngularDrag(0.4f);
            auto* box = root.addComponent<engine::BoxCollider>();
            box->setSize({0.014f, 0.014f, 0.03f});
            box->setBounciness(0.3f);
            auto* eject = root.addComponent<ShellEjection>();
            if (engine::AudioClip* clip = sound("shell_bounce")) eject->shellSounds = {clip};
          }};
}

engine::Prefab shellMesh(const Color& colour, float length, float radius) {
  MaterialPtr m = engine::Material::create(colour);
  return {"ShellMesh", [m, length, radius](GameObject& root) {
            // The cylinder primitive stands along Y, 2 m tall and 1 m across.
            GameObject* mesh =
                engine::createPrimitive(engine::PrimitiveType::Cylinder, "Case", &root, m);
            mesh->transform().setLocalEulerAngles({90, 0, 0});
            // Scale acts in the cylinder's own axes, before the turn that lays it along Z, so the
            // length goes on Y, halved because the primitive is 2 m tall. Length 0.03 and radius
            // 0.007 give (0.014, 0.015, 0.014), a case that fills the box in shellBody.
            mesh->transform().setLocalScale({2 * radius, length / 2, 2 * radius});
            if (auto* r = mesh->getComponent<engine::MeshRenderer>()) r->castShadows = false;
          }};
}

engine::Prefab droppedGun(const Color& colour, const Vec3& size) {
  MaterialPtr m = engine::Material::create(colour);
  return {"DroppedGun", [m, size](GameObject& root) {
            GameObject* mesh =
                engine::createPrimitive(engine::PrimitiveType::Box, "Body", &root, m);
            // Only the mesh child is scaled. Scaling the root as well would stretch the collider,
            // which already gets the full size below.
            mesh->transform().setLocalScale(size);
            root.addComponent<engine::BoxCollider>()->setSize(size);
            root.addComponent<engine::Rigidbody>()->setMass(3);
          }};
}

// ---------------------------------------------------------------- effects

void fillEffects(engine::Scene& scene, WeaponEffects& fx) {
  // Parent of the effects built here. fx receives pointers into this tree, so it has to stay as
  // long as fx uses them. A second call builds another tree and leaves this one in the scene.
  GameObject* root = scene.createObject("ImpactEffects");
  fx.dirtImpact = effect(scene, root, "DirtImpact",
                         {{"Debris", &kDirtBits}, {"SlowSmoke", &kDust}, {"HitSpark", &kSparks}});
  fx.metalImpact =
      effect(scene, root, "MetalImpact",
             {{"HitSpark", &kSparks}, {"HitSpark2", &kSparks}, {"FastSmoke", &kGreySmoke}});
  fx.woodImpact =
      effect(scene, root, "WoodImpact", {{"Debris", &kWoodChips}, {"SlowSmoke", &kDust}});
  fx.waterImpact = effect(scene, root, "WaterImpact", {{"FastSplash", &kSplash}});
  fx.glassImpact =
      effect(scene, root, "GlassImpact", {{"Debris", &kShards}, {"HitSpark", &kSparks}});
  fx.fleshImpact = effect(scene, root, "FleshImpact",
                          {{"BloodSplatter", &kBlood}, {"SlowSmoke", &kDust}, {"Debris", &kBlood}});
  fx.stoneImpact =
      effect(scene, root, "StoneImpact",
             {{"HitSpark", &kSparks}, {"Debris", &kStoneChips}, {"SlowSmoke", &kGreySmoke}});
  fx.dirtImpactMelee = effect(scene, root, "DirtImpactMelee", {{"Debris", &kDirtBits}});
  fx.metalImpactMelee = effect(scene, root, "MetalImpactMelee", {{"HitSpark", &kSparks}});
  fx.woodImpactMelee = effect(scene, root, "WoodImpactMelee", {{"Debris", &kWoodChips}});
  fx.stoneImpactMelee = effect(scene, root, "StoneImpactMelee", {{"Debris", &kStoneChips}});
  fx.tracerParticles = emitter(scene, root, "Tracer", kTracer);
  fx.bubbleParticles = emitter(scene, root, "Bubbles", kBubbles);

  const TexturePtr dirt = holeTexture({0.05f, 0.04f, 0.03f, 1}, {0.25f, 0.2f, 0.15f, 0.8f}, 1);
  const TexturePtr concrete = holeTexture({0.06f, 0.06f, 0.06f, 1}, {0.45f, 0.44f, 0.42f, 0.8f}, 2);
  const TexturePtr wood = holeTexture({0.08f, 0.05f, 0.02f, 1}, {0.78f, 0.62f, 0.4f, 0.9f}, 3);
  const TexturePtr metal = holeTexture({0.05f, 0.05f, 0.06f, 1}, {0.7f, 0.7f, 0.74f, 0.9f}, 4);
  const TexturePtr glass = crackTexture();
  fx.dirtMarks = {holes("DirtHole", dirt, 0.1f), holes("DirtHole2", concrete, 0.1f)};
  fx.stoneMarks = {holes("StoneHole", concrete, 0.1f)};
  fx.woodMarks = {holes("WoodHole", wood, 0.1f)};
  fx.metalMarks = {holes("MetalHole", metal, 0.08f)};
  fx.glassMarks = {holes("GlassCrack", glass, 0.2f)};
  fx.dirtMarksMelee = {holes("DirtGouge", dirt, 0.12f)};
  fx.metalMarksMelee = {holes("MetalDent", metal, 0.1f)};
  fx.woodMarksMelee = {holes("WoodGouge", wood, 0.12f)};

  fx.defaultImpactSounds = sounds({"impact_dirt"});
  fx.metalImpactSounds = sounds({"impact_metal"});
  fx.woodImpactSounds = sounds({"impact_wood"});
  fx.waterImpactSounds = sounds({"impact_water"});
  fx.glassImpactSounds = sounds({"impact_glass"});
  fx.fleshImpactSounds = sounds({"impact_flesh"});
  fx.stoneImpactSounds = sounds({"impact_stone"});
  // Melee hits reuse the lists filled above, so these copies have to come after them.
  fx.defaultImpactSoundsMelee = fx.defaultImpactSounds;
  fx.metalImpactSoundsMelee = fx.metalImpactSounds;
  fx.woodImpactSoundsMelee = fx.woodImpactSounds;
  fx.fleshImpactSoundsMelee = fx.fleshImpactSounds;
  fx.stoneImpactSoundsMelee = fx.stoneImpactSounds;
}

// ---------------------------------------------------------------- camera clips

void addCameraReloadClips(GameObject& camera) {
  auto* clips = camera.getComponent<engine::Animation>();
  if (!clips) return;
  using engine::AnimationClip;
  using engine::AnimationCurve;
  auto clip = [](const char* name, float length, float roll, float pitch) {
    AnimationClip c(name, engine::WrapMode::Once);
    // Both curves end at 0, so a clip played to its end leaves no turn rate behind. Key times are
    // fractions of the length: for CameraReloadMP5, 1.75 s long, roll is 0.12 at 0.35 s, -0.072 at
    // 1.05 s and 0 at 1.75 s. The fields are named by string, so renaming one breaks the clip
    // without a compile error.
    c.setFieldCurve(
        "", "CameraRollAmt",
        AnimationCurve::linear(
            {{0, 0}, {0.2f * length, roll}, {0.6f * length, -0.6f * roll}, {length, 0}}));
    // Pitch swings equally far and long both ways, so as a turn rate it adds up to no net turn.
    c.setFieldCurve("", "CameraPitchAmt",
                    AnimationCurve::linear(
                        {{0, 0}, {0.3f * length, pitch}, {0.7f * length, -pitch}, {length, 0}}));
    return c;
  };
  clips->addClip(clip("CameraReloadMP5", 1.75f, 0.12f, 0.08f));
  clips->addClip(clip("CameraReloadAK47", 1.75f, 0.14f, 0.1f));
  clips->addClip(clip("CameraReloadPistol", 1.4f, 0.08f, 0.06f));
  clips->addClip(clip("CameraReloadSingle", 0.8f, 0.05f, 0.05f));
}

}  // namespace scenes::weapon_parts
