// What a shot leaves behind, by the surface tag of what it hit: particles and a sound at the
// hit, a bullet hole that sticks to the object and fades, and the tracer (or bubbles under water)
// from the muzzle. One per player rig; the effect objects are moved to each hit, never made.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
class AudioClip;
class GameObject;
class ParticleEmitter;
struct RaycastHit;
}  // namespace engine

class PlayerWeapons;
class WeaponBehavior;

class WeaponEffects : public engine::Component {
 public:
  using Sounds = std::vector<engine::AudioClip*>;
  using Marks = std::vector<engine::Prefab>;

  // Surface indexes of the tag table; a tag the table lacks counts as dirt.
  enum Surface { kDirt = 0, kMetal, kWood, kWater, kGlass, kFlesh, kStone };
  static Surface surfaceOf(std::string_view tag);
  // Objects with these tags get no hole.
  static bool takesNoMark(std::string_view tag);

  static constexpr float kMarkLifetime = 30;  // s until a hole and its holder go

  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;  // found under weaponObj
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;
  engine::Ref<engine::GameObject> weaponObj;

  // Effect objects (their children carry the emitters).
  engine::Ref<engine::GameObject> dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact,
      fleshImpact, stoneImpact;
  engine::Ref<engine::GameObject> dirtImpactMelee, metalImpactMelee, woodImpactMelee,
      stoneImpactMelee;
  engine::Ref<engine::GameObject> impactObj;  // chosen for the current impact
  engine::Ref<engine::ParticleEmitter> tracerParticles, bubbleParticles;

  // Hole templates.
  Marks dirtMarks, metalMarks, woodMarks, glassMarks, stoneMarks;
  Marks dirtMarksMelee, metalMarksMelee, woodMarksMelee;
  const engine::Prefab* markObj = nullptr;  // chosen for the current hole

  // Impact sounds.
  Sounds defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds,
      glassImpactSounds, fleshImpactSounds, stoneImpactSounds;
  Sounds defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee,
      fleshImpactSoundsMelee, stoneImpactSoundsMelee;
  engine::AudioClip* hitSound = nullptr;  // kept until the next impact
  float hitVolumeAmt = 1;

  void start() override;

  void ImpactEffects(const engine::RaycastHit& hit);
  void BulletMarks(const engine::RaycastHit& hit);
  void BulletTracers(const engine::Vec3& direction, engine::GameObject* muzzleFlash,
                     bool submerged);

 private:
  WeaponBehavior* currentWeapon();
  void chooseImpact(Surface surface, bool melee);
  const Marks& marksFor(Surface surface, bool melee) const;
  void burst(const engine::RaycastHit& hit, bool quietSmoke);
};
