/*
 * Tops up the reserve of one inventory weapon. PickUpItem arrives by message, has findWeapon look
 * the weapon up by number and keep it for later uses, then adds rounds or sounds full.
 */
#include "world/ammo_pickup.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "player/weapon_behavior.h"
#include "world/inventory_lookup.h"
#include "world/prop_sound.h"

void AmmoPickup::describe(engine::Methods<AmmoPickup>& m) {
  m.message("PickUpItem", &AmmoPickup::PickUpItem);
}

void AmmoPickup::awake() {
  // The inventory numbers its weapons when it starts: the weapon is looked up at first use.
  player_.tryResolve();
}

void AmmoPickup::findWeapon() {
  // A failed lookup leaves weaponObj empty, so the next use tries again.
  if (weaponObj || !player_.resolve("AmmoPickup")) return;
  weaponObj = inventory_lookup::weaponNumbered(player_.inventory(), weaponNumber);
}

void AmmoPickup::PickUpItem() {
  findWeapon();
  engine::GameObject* go = weaponObj.get();
  WeaponBehavior* w = go ? go->getComponent<WeaponBehavior>() : nullptr;
  if (!w) {
    engine::logWarning("AmmoPickup: no weapon numbered " + std::to_string(weaponNumber));
    return;
  }
  const engine::Vec3 at = transform().position();
  if (w->ammo < w->maxAmmo) {
    // Rounds over the cap are lost: 25 plus 10 with a cap of 30 gives 30.
    w->ammo = std::min(w->ammo + ammoToAdd, w->maxAmmo);
    prop_sound::playAt(pickupSound, at);
    if (removeOnUse) engine::destroy(&gameObject());
  } else {
    prop_sound::playAt(fullSound, at);
  }
}
