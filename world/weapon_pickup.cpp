/*
 * PickUpItem is the one path for a player's use and for the shop hand-over. It looks the weapon up
 * by number, then either adds a magazine to an owned weapon or makes room, marks the weapon owned
 * and starts its selection. Both successes end in RemovePickup, which may destroy this object, so
 * nothing that needs the pickup may follow it.
 */
#include "world/weapon_pickup.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"
#include "world/inventory_lookup.h"
#include "world/prop_sound.h"

void WeaponPickup::describe(engine::Methods<WeaponPickup>& m) {
  m.message("PickUpItem", &WeaponPickup::PickUpItem);
  m.message("RemovePickup", &WeaponPickup::RemovePickup);
}

void WeaponPickup::awake() {
  // The inventory numbers its weapons when it starts: the weapon is looked up at first use.
  player_.tryResolve();
}

void WeaponPickup::start() {
  if (!weaponshop) return;
  // Cleared before the routine starts, so the hand-over happens once.
  weaponshop = false;
  startRoutine(handOver());
}

engine::Routine WeaponPickup::handOver() {
  co_await engine::nextFrame();
  PickUpItem();
}

WeaponBehavior* WeaponPickup::weapon() {
  // The found object is kept in weaponObj; a failed lookup is tried again at the next use.
  if (!weaponObj && player_.resolve("WeaponPickup")) {
    weaponObj = inventory_lookup::weaponNumbered(player_.inventory(), weaponNumber);
  }
  engine::GameObject* go = weaponObj.get();
  return go ? go->getComponent<WeaponBehavior>() : nullptr;
}

void WeaponPickup::PickUpItem() {
  WeaponBehavior* w = weapon();
  PlayerWeapons* inventory = player_.inventory();
  if (!w || !inventory) {
    engine::logWarning("WeaponPickup: no inventory weapon numbered " +
                       std::to_string(weaponNumber));
    return;
  }
  if (w->haveWeapon) {
    if (!addMagazine(*w)) prop_sound::playAt(fullSound, transform().position());
    return;
  }
  // A weapon that does not add to the total is accepted even by a full inventory.
  const bool full = inventory->totalWeapons == inventory->maxWeapons && w->addsToTotalWeaps;
  if (full && !makeRoom(*inventory, *w)) {
    engine::log("WeaponPickup: nothing owned can be dropped, the weapon stays");
    prop_sound::playAt(fullSound, transform().position());
    return;
  }
  // Set only after makeRoom(), whose search could otherwise choose this very weapon to give up.
  w->haveWeapon = true;
  w->dropWillDupe = !removeOnUse;
  inventory->startRoutine("SelectWeapon", w->weaponNumber);
  inventory->UpdateTotalWeapons();
  RemovePickup();
}

bool WeaponPickup::addMagazine(WeaponBehavior& w) {
  // Refused when the ammunition is full, the pickup is endless, or the weapon has a melee swing
  // delay.
  if (w.ammo >= w.maxAmmo || !removeOnUse || w.meleeSwingDelay != 0) return false;
  // With 25 rounds, 10 per clip and a maximum of 30, the result is 30 and the other five are lost.
  w.ammo = std::min(w.ammo + w.bulletsPerClip, w.maxAmmo);
  RemovePickup();
  return true;
}

bool WeaponPickup::makeRoom(PlayerWeapons& inventory, WeaponBehavior& w) {
  WeaponBehavior* current = inventory.CurrentWeaponBehaviorComponent.get();
  if (current && current->droppable && !current->unarmed) {
    giveUp(inventory, inventory.currentWeapon, *current, w);
    return true;
  }
  const int slot = droppableFrom(inventory);
  WeaponBehavior* gone = slot < 0 ? nullptr : inventory.weaponAt(slot);
  if (!gone) return false;
  weaponToDrop = slot;
  giveUp(inventory, slot, *gone, w);
  return true;
}

// With slot 3 of 6 current the order is 3, 4, 5, then 0 upwards. A negative current slot starts at
// 0, and -1 means nothing can go.
int WeaponPickup::droppableFrom(const PlayerWeapons& inventory) const {
  const int slots = inventory.slotCount();
  auto droppable = [&](int i) {
    const WeaponBehavior* v = inventory.weaponAt(i);
    return v && v->haveWeapon && v->droppable && !v->unarmed;  // empty hands never go
  };
  // Upwards from the current slot, then the whole list from the start.
  for (int i = std::max(0, inventory.currentWeapon); i < slots; ++i) {
    if (droppable(i)) return i;
  }
  for (int i = 0; i < slots; ++i) {
    if (droppable(i)) return i;
  }
  return -1;
}

void WeaponPickup::giveUp(PlayerWeapons& inventory, int slot, WeaponBehavior& gone,
                          WeaponBehavior& w) {
  if (removeOnUse && !w.dropWillDupe && !gone.dropWillDupe) {
    inventory.DropWeapon(slot);
    return;
  }
  // A weapon from an endless source (or one that would come back) is only taken away.
  gone.haveWeapon = false;
  gone.dropWillDupe = false;
  w.dropWillDupe = true;
}

void WeaponPickup::RemovePickup() {
  prop_sound::playAt(pickupSound, transform().position());
  if (removeOnUse) engine::destroy(&gameObject());
}
