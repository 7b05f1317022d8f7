// One explosion: every collider in reach with a clear line to the explosive takes the damage
// call its layer asks for, and its body is pushed away. Used by mines and explosive barrels.
#pragma once

#include "platform/core/mathf.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

struct Blast {
  engine::GameObject* source = nullptr;  // the explosive: its own colliders are never targets
  engine::Vec3 centre{0};
  float reach = 0;       // m, radius searched for targets
  float pushRadius = 0;  // m, radius of the push (its strength fades to none there)
  float blastForce = 0;  // push impulse per kilogram of the target's body
  int mask = 0;          // layers searched, and the layers that can stand in the way
  float damage = 0;      // at the centre
  // > 0: the damage falls off as 1 - distance / falloffRadius and a target is spared when its
  // share is below 1 (it is still pushed). 0: the full damage anywhere in reach.
  float falloffRadius = 0;

  void explode() const;

  // The line from the target's position to the centre meets the explosive before anything else.
  bool clearLine(const engine::Collider& target) const;
  float damageAt(float distance) const;
};

// The damage call for an object on `target`'s layer: 9 fruit, 11 the player, 13 a soldier (told
// the blast came from `from`), 19 breakable, then explosive, then mine props; others take none.
void damageByLayer(engine::GameObject& target, float amount, const engine::Vec3& from);
