// Finds a weapon of the player's inventory by its weapon number (pickups name weapons that way).
#pragma once

#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class PlayerWeapons;

namespace inventory_lookup {

// The first slot of `weaponOrder` whose WeaponBehavior has `weaponNumber`, or null.
engine::GameObject* weaponNumbered(const PlayerWeapons* inventory, int weaponNumber);

}  // namespace inventory_lookup
