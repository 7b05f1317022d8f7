/*
 * Scans weaponOrder from the front and returns the first match, so a duplicate number further back
 * is not reached.
 */
#include "world/inventory_lookup.h"

#include "platform/core/game_object.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"

namespace inventory_lookup {

engine::GameObject* weaponNumbered(const PlayerWeapons* inventory, int weaponNumber) {
  if (!inventory) return nullptr;
  for (const engine::Ref<engine::GameObject>& slot : inventory->weaponOrder) {
    engine::GameObject* go = slot.get();
    // Empty slots and objects without a WeaponBehavior are passed over.
    const WeaponBehavior* w = go ? go->getComponent<WeaponBehavior>() : nullptr;
    if (w && w->weaponNumber == weaponNumber) return go;
  }
  return nullptr;
}

}  // namespace inventory_lookup
