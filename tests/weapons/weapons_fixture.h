// Test support: the player rig on a floor with the weapon rig of a battle (every gun owned),
// a wall ahead, a receiver of shots on the enemy layer, and short ways to hold the trigger,
// draw a weapon and count shots.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "player/damage_message.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"
#include "tests/player/player_fixture.h"

namespace test {

// Takes shots like a soldier would: counts each "ApplyDamage" and keeps what came with it.
class DamageProbe : public engine::Component {
 public:
  int hits = 0;
  float total = 0;
  engine::Vec3 lastDir{0}, lastFrom{0};

  void ApplyDamage(float damage);
  static void describe(engine::Methods<DamageProbe>& m);
};

class WeaponTest : public PlayerTest {
 protected:
  static constexpr float kSettled = 2.2f;  // s: past the level's first two seconds

  // The rig with every gun owned, standing at the origin looking along +z; `extra` adds to
  // the scene. Runs until the level has settled.
  void startWeapons(const std::function<void(engine::Scene&)>& extra = {},
                    scenes::WeaponRigSetup weapons = {1, true});

  PlayerWeapons& inventory() const;
  WeaponBehavior& weapon(int slot) const;
  WeaponBehavior& current() const;
  // Selects a slot through the switch routine and waits until the weapon is ready to fire.
  void draw(int slot);
  // The trigger as the aim ray holds it (each frame a press for a single-shot gun).
  void hold(bool trigger);
  // A finger on the fire button, or lifted.
  void pressButton(bool down);
  // Steps `seconds`, holding the trigger as `hold(true)` left it; returns the shots fired
  // (rounds taken from the magazine).
  int shotsDuring(double seconds);
  // A box on the enemy layer, tagged "Flesh", with a probe; `at` its centre.
  static DamageProbe* receiver(engine::Scene& s, const engine::Vec3& at,
                               const engine::Vec3& size = {1, 2, 0.5f});
};

}  // namespace test
