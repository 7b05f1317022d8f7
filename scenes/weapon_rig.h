// The player's weapon rig, written as code: the inventory on the rig object, the sway pivot,
// empty hands and the four shop guns (pistol, assault rifle, shotgun, sniper rifle) with their
// view models, sounds and values, the weapon camera that draws them over the world, the impact
// effects, tracers, bullet-hole and spent-case templates and the ammunition read-out.
#pragma once

#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class PlayerWeapons;
class WeaponBehavior;
class WeaponEffects;

namespace scenes {

inline constexpr int kViewModelLayer = 16;  // drawn by the weapon camera only
inline constexpr int kShellLayer = 2;       // spent cases: no shot or aim ray sees them
inline constexpr int kBulletMarkCap = 120;  // holes kept at most; the oldest go first

struct WeaponRigSetup {
  int firstWeapon = 1;        // the pistol
  bool allGunsOwned = false;  // a firing range hands out every gun
};

struct WeaponRig {
  PlayerWeapons* inventory = nullptr;
  WeaponEffects* effects = nullptr;
  engine::GameObject* pivot = nullptr;  // the sway pivot the weapons hang on
  engine::GameObject* weaponCamera = nullptr;
  std::vector<WeaponBehavior*> weapons;  // by slot: 0 empty hands, 1..4 the shop's guns 1..4
};

// Fills `rig` (the weapon rig object) for the player body `player`, whose look object is `look`
// and main camera `camera`.
WeaponRig buildWeaponRig(engine::Scene& scene, engine::GameObject& rig, engine::GameObject& player,
                         engine::GameObject& look, engine::GameObject& camera,
                         const WeaponRigSetup& setup = {});

}  // namespace scenes
