#include "player/shop_gun_unlock.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"

void ShopGunUnlock::awake() {
  PlayerWeapons* inventory = getComponentInParent<PlayerWeapons>();
  WeaponBehavior* weapon = inventory ? inventory->weaponAt(weaponNumber) : nullptr;
  if (!weapon) {
    engine::logWarning(engine::str("ShopGunUnlock: no weapon in slot ", weaponNumber));
    return;
  }
  weapon->haveWeapon = true;
  // A gun granted during the battle (the airdrop trial) counts at once.
  if (inventory->isStarted()) inventory->UpdateTotalWeapons();
}
