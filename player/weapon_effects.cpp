/*
 * Turns a ray hit into particles, a sound and a hole, and a shot into a tracer. The surface tag of
 * the object hit picks the effect object, sound list and hole list, and the current weapon decides
 * between the gun and melee sets. ImpactEffects has to run before BulletMarks for the same hit,
 * because it refreshes the weapon reference that BulletMarks reads. The last choices stay in
 * public fields between calls.
 */
#include "player/weapon_effects.h"

#include <cmath>

#include "game/game_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/render/decal.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "player/fade_out_decals.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"

namespace {

constexpr float kMarkLift = 0.025f;    // m a hole sits off its surface
constexpr float kMinScale = 1e-6f;     // a hit object flatter than this takes no hole
constexpr float kSparkLift = 0.075f;   // m: sparks start off the surface
constexpr float kSplashDepth = 0.15f;  // m: a splash starts under the surface
constexpr float kBloodLead = 0.4f;     // m: blood shows in front of the soldier

// Gives a random entry, or null for an empty list. The result points into the list itself, so it
// holds only until that list is changed.
template <class T>
const T* pick(const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  // The index relies on the integer range leaving out its upper bound: a list of 3 must give 0, 1
  // or 2.
  return &list[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (name == n) return true;
  }
  return false;
}

}  // namespace

// The match is exact and case-sensitive, so "metal" or an empty tag counts as dirt.
WeaponEffects::Surface WeaponEffects::surfaceOf(std::string_view tag) {
  if (tag == "Metal") return kMetal;
  if (tag == "Wood") return kWood;
  if (tag == "Water") return kWater;
  if (tag == "Glass") return kGlass;
  if (tag == "Flesh") return kFlesh;
  if (tag == "Stone") return kStone;
  return kDirt;
}

bool WeaponEffects::takesNoMark(std::string_view tag) {
  return tag == "NoHitMark" || tag == "PickUp" || tag == "Flesh" || tag == "Water";
}

void WeaponEffects::start() {
  engine::GameObject* rig = weaponObj.get();
  // With no weaponObj assigned, the search for the inventory starts at this component's own
  // object.
  if (!rig) rig = &gameObject();
  PlayerWeaponsComponent = rig->getComponentInChildren<PlayerWeapons>(true);
  if (PlayerWeapons* inventory = PlayerWeaponsComponent.get()) {
    WeaponBehaviorComponent = inventory->CurrentWeaponBehaviorComponent;
  }
}

// Asks the inventory again at each call, since the player may have switched weapons since the last
// hit. If the inventory is gone, the last known weapon is kept.
WeaponBehavior* WeaponEffects::currentWeapon() {
  if (PlayerWeapons* inventory = PlayerWeaponsComponent.get()) {
    WeaponBehaviorComponent = inventory->CurrentWeaponBehaviorComponent;
  }
  return WeaponBehaviorComponent.get();
}

// ---------------------------------------------------------------- impact

void WeaponEffects::chooseImpact(Surface surface, bool melee) {
  struct Row {
    engine::Ref<engine::GameObject>* effect;
    Sounds* sounds;
    engine::Ref<engine::GameObject>* meleeEffect;
    Sounds* meleeSounds;
  };
  // The rows are indexed by Surface, so their order must follow the enum. Water and glass reuse
  // their gun entries for melee, and flesh shares its effect object but has its own melee sounds.
  const Row rows[] = {
      {&dirtImpact, &defaultImpactSounds, &dirtImpactMelee, &defaultImpactSoundsMelee},
      {&metalImpact, &metalImpactSounds, &metalImpactMelee, &metalImpactSoundsMelee},
      {&woodImpact, &woodImpactSounds, &woodImpactMelee, &woodImpactSoundsMelee},
      {&waterImpact, &waterImpactSounds, &waterImpact, &waterImpactSounds},
      {&glassImpact, &glassImpactSounds, &glassImpact, &glassImpactSounds},
      {&fleshImpact, &fleshImpactSounds, &fleshImpact, &fleshImpactSoundsMelee},
      {&stoneImpact, &stoneImpactSounds, &stoneImpactMelee, &stoneImpactSoundsMelee},
  };
  const Row& row = rows[surface];
  impactObj = melee ? *row.meleeEffect : *row.effect;
  const Sounds& sounds = melee ? *row.meleeSounds : *row.sounds;
  // A list with no clip keeps the last impact's sound rather than picking from nothing.
  if (sounds.empty()) return;
  // For a gun hit on a surface other than metal, a null first clip keeps the last sound. Melee and
  // metal hits take whatever is picked, and a null pick makes the impact silent.
  if (melee || surface == kMetal || sounds.front()) hitSound = *pick(sounds);
}

// Moves the chosen effect's emitters to the hit and fires them. Each child's name decides its
// offset; children without an emitter are left where they are.
void WeaponEffects::burst(const engine::RaycastHit& hit, bool quietSmoke) {
  engine::GameObject* effect = impactObj.get();
  if (!effect) return;
  engine::Camera* cam = engine::Camera::main();
  // With no main camera a fixed forward stands in, so blood still gets an offset.
  const engine::Vec3 camForward = cam ? cam->transform().forward() : engine::vec3::forward;
  for (engine::Transform* child : effect->transform().children()) {
    auto* emitter = child->gameObject().getComponent<engine::ParticleEmitter>();
    if (!emitter) continue;
    const std::string& name = child->gameObject().name();
    engine::Vec3 at = hit.point;
    if (isOneOf(name, {"HitSpark", "HitSpark2"})) {
      at = hit.point + hit.normal * kSparkLift;
    } else if (name == "FastSplash") {
      at = hit.point - hit.normal * kSplashDepth;
    } else if (name == "BloodSplatter") {
      // Shifted back against the view direction rather than along the normal, so the blood lies
      // between the camera and the body it would otherwise be hidden in.
      at = hit.point - camForward * kBloodLead;
    }
    child->setPosition(at);
    // Soldiers and falling props raise no smoke or debris.
    if (quietSmoke && isOneOf(name, {"SlowSmoke", "FastSmoke", "Debris"})) continue;
    // Emitters are built to point along up, which this turns onto the surface normal: on a floor
    // they stay upright, on a wall they point straight out of it.
    child->setRotation(engine::fromToRotation(engine::vec3::up, hit.normal));
    emitter->emit();
  }
}

void WeaponEffects::ImpactEffects(const engine::RaycastHit& hit) {
  engine::GameObject* target = hit.gameObject;
  if (!target) return;
  const WeaponBehavior* w = currentWeapon();
  const bool melee = w && !w->isGun();
  // This sets impactObj and hitSound, so it has to come before the burst and the playback below.
  chooseImpact(surfaceOf(target->tag()), melee);
  const int layer = target->layer();
  burst(hit, layer == layers::kFallingProps || layer == layers::kEnemy);
  // A weapon with several projectiles calls this once per ray that lands, so each impact is
  // quieter to keep the sum in bounds. A single projectile gets 1.0 when semi-automatic, otherwise
  // 0.8, also when there is no weapon.
  if (w && w->projectileCount >= 2) {
    hitVolumeAmt = 0.35f;
  } else {
    hitVolumeAmt = w && w->semiAuto ? 1.0f : 0.8f;
  }
  // Impacts sound whatever the sound setting says.
  if (hitSound) engine::AudioSource::playClipAtPoint(hitSound, hit.point, hitVolumeAmt);
}

// ---------------------------------------------------------------- holes

const WeaponEffects::Marks& WeaponEffects::marksFor(Surface surface, bool melee) const {
  switch (surface) {
    case kMetal:
      return melee ? metalMarksMelee : metalMarks;
    case kWood:
      return melee ? woodMarksMelee : woodMarks;
    case kGlass:
      return glassMarks;
    case kStone:
      return melee ? dirtMarksMelee : stoneMarks;
    default:
      return melee ? dirtMarksMelee : dirtMarks;
  }
}

void WeaponEffects::BulletMarks(const engine::RaycastHit& hit) {
  engine::GameObject* target = hit.gameObject;
  // Reads the stored reference without refreshing it. Without an ImpactEffects call first, the
  // hole could follow the previous weapon's choice between gun and melee.
  const WeaponBehavior* w = WeaponBehaviorComponent.get();
  const bool melee = w && !w->isGun();
  if (!target) return;
  const Marks& marks = marksFor(surfaceOf(target->tag()), melee);
  markObj = pick(marks);
  // Stops on an empty list, an unset template or a hit without a collider. markObj has changed by
  // then, even when no hole follows.
  if (!markObj || !*markObj || !hit.collider) return;
  if (target->layer() == layers::kFallingProps || takesNoMark(target->tag())) return;
  const engine::Vec3 s = target->transform().localScale();
  if (std::fabs(s.x) < kMinScale || std::fabs(s.y) < kMinScale || std::fabs(s.z) < kMinScale) {
    // A flat object would give its hole an infinite counter-scale.
    return;
  }
  engine::Engine& e = gameObject().engine();
  // The lift keeps the hole from lying in the same plane as the surface, and the rotation puts its
  // y axis along the normal.
  engine::GameObject* hole = e.instantiate(*markObj, hit.point + hit.normal * kMarkLift,
                                           engine::fromToRotation(engine::vec3::up, hit.normal));
  if (!hole) return;
  auto* fade = hole->getComponent<FadeOutDecals>();
  // Lets the fading script know the mesh the hole sits on; null if the object has no renderer of
  // its own.
  if (fade) fade->hitMesh = target->getComponent<engine::MeshRenderer>();
  // The holder cancels the object's stretch, so the hole keeps its size and follows the object.
  engine::GameObject* holder = e.createObject("BulletMarkHolder", target);
  holder->transform().setLocalScale({1, 1, 1});
  holder->transform().setRotation(target->transform().rotation());
  // An object scaled (2, 1, 0.5) gives its holder (0.5, 1, 2), and the product is 1 on each axis.
  // The holder has the object's rotation, so the axes line up and the two scales cancel.
  holder->transform().setLocalScale({1 / s.x, 1 / s.y, 1 / s.z});
  // Read before the hole gets its new parent and written back after, because keeping the world
  // pose may change the local scale.
  engine::Vec3 scale = hole->transform().localScale();
  hole->transform().setParent(&holder->transform(), true);
  if (!melee) {
    // One random value goes to both x and z, so the hole keeps its proportions; y, along the
    // normal, is left alone. A template of scale 1 ends between 0.75 and 1.25.
    const float r = engine::Random::range(-0.25f, 0.25f);
    scale += engine::Vec3(r, 0, r);
  }
  hole->transform().setLocalScale(scale);
  // A turn of up to 50 degrees either way about the normal keeps repeated holes from looking
  // alike.
  hole->transform().rotateAround(hit.point, hit.normal,
                                 static_cast<float>(engine::Random::range(-50, 50)));
  // Ties the decal to the holder, so destroying the holder, here or along with the object hit,
  // takes the hole too.
  if (auto* decal = hole->getComponent<engine::Decal>()) decal->removeWith = holder;
  e.destroy(holder, kMarkLifetime);
}

// ---------------------------------------------------------------- tracers

void WeaponEffects::BulletTracers(const engine::Vec3& direction, engine::GameObject* muzzleFlash,
                                  bool submerged) {
  if (!muzzleFlash) return;
  engine::ParticleEmitter* emitter = submerged ? bubbleParticles.get() : tracerParticles.get();
  if (!emitter) return;
  const engine::Transform& muzzle = muzzleFlash->transform();
  // Tracers start half a metre in front of the muzzle, bubbles 0.2 m behind it.
  const float lead = submerged ? -0.2f : 0.5f;
  emitter->transform().setPosition(muzzle.position() + muzzle.forward() * lead);
  // Follows the ray's own direction, spread included, and not the way the muzzle points.
  emitter->transform().setRotation(engine::lookRotation(direction));
  emitter->emit(
      static_cast<int>(engine::Random::range(emitter->minEmission, emitter->maxEmission)));
}
