/*
 * Builds two object templates, a living soldier and the ragdoll that CharacterDamage holds as his
 * replacement. Each is a builder function wrapped in an engine::Prefab, which fills in an empty
 * root object. Both go through addModel, so model, scale and foot offset agree between the living
 * and the dead figure. The soldier's colliders and scripts sit on the root, and the helpers hand
 * the scripts their model, flash and sparks. The ragdoll instead turns a table of bone shapes into
 * jointed bodies by finding each bone by its path under the model.
 */
#include "scenes/soldier_prefab.h"

#include <vector>

#include "enemies/ai.h"
#include "enemies/auto_way_point.h"
#include "enemies/character_damage.h"
#include "enemies/npc_attack.h"
#include "enemies/remove_body.h"
#include "game/game_layers.h"
#include "platform/anim/animation.h"
#include "platform/assets/model_cache.h"
#include "platform/assets/model_prefab.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/ragdoll.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"

using engine::GameObject;
using engine::Vec3;

namespace scenes {
namespace {

constexpr const char* kMuzzle =
    "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/Rifle/Muzzle";

// The model a tenth over its size: 2 m tall, his helmet level with the player's eyes, so a
// player who looks straight ahead (as the touch controls always do) has him in his sights.
constexpr float kModelScale = 1.1f;
// The mover is the body's hit collider; the head rises out of it and has a sphere of its own.
constexpr float kBodyHeight = 1.76f, kBodyRadius = 0.36f;
// Works out to y = 0.88 + 0.08 - 1 = -0.04 from the root, so the mover spans -0.92 to 0.84 and
// ends 0.08 above the soles at -1. The head sphere spans 0.66 to 1.06, overlapping the mover and
// standing 0.22 clear of its top. Change the height, the feet offset or the head centre together.
const Vec3 kBodyCentre{0, kBodyHeight / 2 + 0.08f - kSoldierFeet, 0};  // a skin above the ground
const Vec3 kHeadCentre{0, 0.86f, 0.02f};
constexpr float kHeadRadius = 0.2f;

// The root is the body's centre, so the model is dropped by kSoldierFeet to put its origin at the
// soles. That offset is in the root's space and isn't multiplied by kModelScale.
GameObject* addModel(GameObject& root) {
  GameObject* model = root.engine().createObject(kSoldierModelChild, &root);
  model->transform().setLocalPosition({0, -kSoldierFeet, 0});
  model->transform().setLocalScale(Vec3(kModelScale));
  engine::buildModel(*model, engine::loadModel(kSoldierModel));
  return model;
}

// The flash is a child of the muzzle, so it follows the rifle through every animation. Its
// renderer starts disabled and is handed to the gun to switch. Without a muzzle this returns early
// and gun.muzzleFlash keeps its default.
void addMuzzleFlash(GameObject& model, NPCAttack& gun) {
  engine::Transform* muzzle = model.transform().find(kMuzzle);
  if (!muzzle) {
    engine::logWarning("Soldier: the model has no muzzle; he fires without a flash");
    return;
  }
  engine::MaterialPtr glow =
      engine::Material::create({1, 0.8f, 0.35f, 1}, engine::BlendMode::Additive);
  glow->emission = {1, 0.75f, 0.3f, 1};
  GameObject* flash = engine::createPrimitive(engine::PrimitiveType::Sphere, "MuzzleFlash",
                                              &muzzle->gameObject(), glow);
  flash->transform().setLocalPosition({0, 0, 0.09f});
  flash->transform().setLocalScale({0.16f, 0.16f, 0.34f});
  auto* renderer = flash->getComponent<engine::MeshRenderer>();
  if (renderer) renderer->setEnabled(false);
  gun.muzzleFlash = renderer;
}

// The emitter starts with emitting off, so nothing shows until something triggers it. The three
// colours fade alpha from 1 through 0.6 to 0, so sparks vanish softly instead of popping out.
void addSparks(GameObject& root, NPCAttack& gun) {
  GameObject* go = root.engine().createObject("HitSparks", &root);
  auto* sparks = go->addComponent<engine::ParticleEmitter>();
  sparks->emitting = false;
  sparks->minEmission = 6;
  sparks->maxEmission = 10;
  sparks->minEnergy = 0.15f;
  sparks->maxEnergy = 0.35f;
  sparks->minSize = 0.04f;
  sparks->maxSize = 0.09f;
  sparks->localVelocity = {0, 1.5f, 0};
  sparks->rndVelocity = {1.2f, 1.2f, 1.2f};
  sparks->force = {0, -6, 0};
  sparks->colorAnimation = {{1, 0.9f, 0.6f, 1}, {0.7f, 0.6f, 0.45f, 0.6f}, {0.5f, 0.45f, 0.4f, 0}};
  sparks->maxParticles = 40;
  gun.hitParticles = sparks;
}

void addBody(GameObject& root) {
  auto* mover = root.addComponent<engine::CharacterController>();
  mover->setHeight(kBodyHeight);
  mover->setRadius(kBodyRadius);
  mover->setCenter(kBodyCentre);
  auto* head = root.addComponent<engine::SphereCollider>();
  head->setRadius(kHeadRadius);
  head->setCenter(kHeadCentre);
}

// The model has to exist before the scripts are wired, because the AI animates it and the flash is
// attached inside it. Only the root gets the enemy layer and the tag, which is enough for the hit
// colliders since addBody puts both of them there.
void buildSoldier(GameObject& root, const SoldierPost& post) {
  root.setTag("Flesh");
  root.setLayer(layers::kEnemy);
  root.transform().setPosition(post.position);
  root.transform().setRotation(engine::euler(0, post.yaw, 0));
  addBody(root);
  GameObject* model = addModel(root);

  auto* voice = root.addComponent<engine::AudioSource>();
  voice->playOnAwake = false;
  voice->spatialBlend = 1;
  voice->minDistance = 4;
  voice->maxDistance = 150;

  auto* ai = root.addComponent<AI>();
  ai->objectWithAnims = model;
  ai->firstWayPoint = post.firstWayPoint;
  // An empty route reference turns patrol off; the walk and once settings are still copied.
  ai->doPatrol = static_cast<bool>(post.firstWayPoint);
  ai->walkOnPatrol = post.walkOnPatrol;
  ai->patrolOnce = post.patrolOnce;

  auto* gun = root.addComponent<NPCAttack>();
  gun->firesnd = engine::AudioClip::find("rifle_shot");
  addMuzzleFlash(*model, *gun);
  addSparks(root, *gun);

  auto* life = root.addComponent<CharacterDamage>();
  // This stores only the template, not a ragdoll built alongside the living soldier.
  life->deadReplacement = soldierRagdollPrefab();
  life->dieSound = engine::AudioClip::find("enemy_death");
  life->removeBody = true;
}

// One bone of the ragdoll: a capsule hanging down its local -Y (limbs) or up its +Y (trunk).
struct BoneSpec {
  const char* path;    // under the model
  const char* parent;  // the bone it hangs from; null for the hips
  engine::RagdollBone shape;
};

// The bone's joint is at its local origin, so the centre moves half the length along Y to make the
// capsule start there. A shin of 0.46 pointing down gets centre y = -0.23 and a twist axis of -Y.
engine::RagdollBone capsule(float radius, float length, bool down, float mass) {
  engine::RagdollBone b;
  b.shape = engine::BoneShape::Capsule;
  b.radius = radius;
  b.height = length;
  b.direction = 1;
  b.center = {0, down ? -length / 2 : length / 2, 0};
  b.axis = {0, down ? -1.0f : 1.0f, 0};
  b.swingAxis = {1, 0, 0};
  b.mass = mass;
  return b;
}

engine::RagdollBone box(const Vec3& size, const Vec3& centre, float mass) {
  engine::RagdollBone b;
  b.shape = engine::BoneShape::Box;
  b.size = size;
  b.center = centre;
  b.axis = {0, 1, 0};
  b.swingAxis = {1, 0, 0};
  b.mass = mass;
  return b;
}

// Twist is symmetric: 40 allows -40 to 40 degrees. The bone is taken and returned by value, so
// these helpers can be nested in the table.
engine::RagdollBone limits(engine::RagdollBone b, float twist, float swing1, float swing2) {
  b.lowTwist = -twist;
  b.highTwist = twist;
  b.swing1 = swing1;
  b.swing2 = swing2;
  return b;
}

// Must wrap the finished capsule, since it replaces the lengthwise axis set there with the
// sideways X axis the knee turns about.
engine::RagdollBone knee(engine::RagdollBone b) {
  b.joint = engine::BoneJoint::Hinge;
  b.axis = {1, 0, 0};
  b.hinge = {0, 120};  // the shin folds back only
  return b;
}

// Paths must match the model's hierarchy exactly. Each parent is listed before its children, and
// its path is a prefix of theirs. The head hangs from the chest, skipping the neck, and hands,
// feet and rifle have no body, so they ride on the bone above. Elbows are limited joints with one
// wide swing (80) and one narrow (15), while knees are true hinges. The masses add up to 76.
std::vector<BoneSpec> boneSpecs() {
  const char* chest = "Hips/Spine/Chest";
  return {
      {"Hips", nullptr, box({0.30f, 0.20f, 0.20f}, {0, 0, 0}, 12)},
      {"Hips/Spine", "Hips", limits(box({0.24f, 0.20f, 0.18f}, {0, 0.1f, 0}, 10), 15, 20, 20)},
      {chest, "Hips/Spine", limits(box({0.32f, 0.26f, 0.20f}, {0, 0.12f, 0}, 14), 15, 20, 20)},
      {"Hips/Spine/Chest/Neck/Head", chest, limits(capsule(0.11f, 0.24f, false, 5), 40, 35, 35)},
      {"Hips/Spine/Chest/RightUpperArm", chest,
       limits(capsule(0.05f, 0.31f, true, 2.5f), 40, 70, 70)},
      {"Hips/Spine/Chest/RightUpperArm/RightLowerArm", "Hips/Spine/Chest/RightUpperArm",
       limits(capsule(0.045f, 0.34f, true, 2), 20, 80, 15)},
      {"Hips/Spine/Chest/LeftUpperArm", chest,
       limits(capsule(0.05f, 0.31f, true, 2.5f), 40, 70, 70)},
      {"Hips/Spine/Chest/LeftUpperArm/LeftLowerArm", "Hips/Spine/Chest/LeftUpperArm",
       limits(capsule(0.045f, 0.34f, true, 2), 20, 80, 15)},
      {"Hips/RightUpperLeg", "Hips", limits(capsule(0.075f, 0.44f, true, 8), 20, 60, 30)},
      {"Hips/RightUpperLeg/RightLowerLeg", "Hips/RightUpperLeg",
       knee(capsule(0.06f, 0.46f, true, 5))},
      {"Hips/LeftUpperLeg", "Hips", limits(capsule(0.075f, 0.44f, true, 8), 20, 60, 30)},
      {"Hips/LeftUpperLeg/LeftLowerLeg", "Hips/LeftUpperLeg", knee(capsule(0.06f, 0.46f, true, 5))},
  };
}

void setLayerDown(GameObject& go, int layer, const char* tag) {
  go.setLayer(layer);
  go.setTag(tag);
  for (engine::Transform* child : go.transform().children())
    setLayerDown(child->gameObject(), layer, tag);
}

void buildRagdoll(GameObject& root) {
  GameObject* model = addModel(root);
  if (auto* clips = model->getComponent<engine::Animation>()) {
    clips->playAutomatically = false;
    clips->setEnabled(false);  // the bodies move the bones now
  }
  // Has to follow addModel, because the recursion reaches only children that already exist.
  setLayerDown(root, layers::kFallingProps, "Flesh");
  std::vector<engine::RagdollBone> bones;
  for (const BoneSpec& boneKind : boneSpecs()) {
    engine::Transform* bone = model->transform().find(boneKind.path);
    // Because a parent's path is part of its child's, a missing parent means the child isn't found
    // either and is skipped too. Only the hips therefore end up with a null parent.
    engine::Transform* parent =
        boneKind.parent ? model->transform().find(boneKind.parent) : nullptr;
    if (!bone) continue;  // a model without it (a modder's): that part just follows its parent
    engine::RagdollBone b = boneKind.shape;
    b.bone = &bone->gameObject();
    b.parent = parent ? &parent->gameObject() : nullptr;
    bones.push_back(b);
  }
  engine::buildRagdoll(bones, Vec3(0.0f));
  root.addComponent<RemoveBody>();
}

}  // namespace

// The lambda keeps its own copy of the post, so the caller's may change or go away before the
// soldier is built.
engine::Prefab soldierPrefab(const SoldierPost& post) {
  return engine::Prefab{post.name, [post](GameObject& root) { buildSoldier(root, post); }};
}

engine::Prefab soldierRagdollPrefab() {
  return engine::Prefab{"SoldierRagdoll", [](GameObject& root) { buildRagdoll(root); }};
}

}  // namespace scenes
