// What the bot reads of a running battle, as a player reads his screen: his health and
// ammunition, where he stands and looks, the soldiers (the minimap shows them), the health
// pack and the mission's figures. Found again after every load of the battle scene.
#pragma once

#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class Engine;
class GameObject;
class Joystick;
class Transform;
}  // namespace engine

class CharacterDamage;
class FPSPlayer;
class GetHealth;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;

namespace bot {

struct SoldierSight {
  engine::Ref<CharacterDamage> soldier;
  engine::Vec3 position{0.0f};  // his root, about 1 m above his soles
  float hitPoints = 0;
};

class BattleView {
 public:
  static constexpr double kRosterInterval = 0.5;  // s between looks for soldiers

  // Finds the player's parts in a freshly loaded battle; false while they are not there.
  bool attach(engine::Engine& engine);
  void detach();
  bool attached() const;
  // This frame's soldiers: the list is looked for again every kRosterInterval of game time.
  void refresh(engine::Engine& engine, double now);

  FPSPlayer* player() const;
  float health() const;
  engine::Vec3 feet() const;  // the body's position
  engine::Vec3 eye() const;   // the camera's
  engine::Vec3 lookDirection() const;
  SmoothMouseLook* look() const;
  engine::Joystick* stick() const;
  PlayerWeapons* weapons() const;
  WeaponBehavior* weapon() const;

  const std::vector<SoldierSight>& soldiers() const { return soldiers_; }
  // The health pack when it lies there to be taken.
  bool packAvailable() const;
  engine::Vec3 packPosition() const;

 private:
  engine::Ref<FPSPlayer> player_;
  engine::Ref<engine::GameObject> camera_;
  engine::Ref<SmoothMouseLook> look_;
  engine::Ref<engine::Joystick> stick_;
  engine::Ref<PlayerWeapons> weapons_;
  engine::Ref<GetHealth> pack_;
  std::vector<engine::Ref<CharacterDamage>> roster_;
  std::vector<SoldierSight> soldiers_;
  double nextRoster_ = 0;
};

}  // namespace bot
