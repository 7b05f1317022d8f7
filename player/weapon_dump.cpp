/*
 * Writes the player's inventory and current weapon into the state dump. Registration hands
 * writeWeapons to the dump, which supplies the engine and a writer. With no inventory in the scene
 * nothing is written, and with no current weapon only the inventory's values are.
 */
#include "player/weapon_dump.h"

#include "platform/app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/render/decal.h"
#include "player/ironsights.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"

namespace {

void writeWeapons(engine::Engine& engine, engine::StateWriter& out) {
  constexpr const char* kSection = "weapons";
  auto* inventory = engine.findObjectOfType<PlayerWeapons>();
  if (!inventory) return;
  out.set(kSection, "currentWeapon", inventory->currentWeapon);
  out.set(kSection, "totalWeapons", inventory->totalWeapons);
  out.set(kSection, "switching", inventory->switching);
  // Holds the numbers of the owned slots, not a flag per slot: owning slots 0 and 3 gives 0, 3.
  std::vector<double> owned;
  for (int i = 0; i < inventory->slotCount(); ++i) {
    if (inventory->owned(i)) owned.push_back(i);
  }
  out.set(kSection, "owned", owned);
  out.set(kSection, "bulletMarks", static_cast<int>(engine::DecalPool::of(engine).size()));
  const WeaponBehavior* w = inventory->CurrentWeaponBehaviorComponent.get();
  if (!w) return;
  out.set(kSection, "name", w->gameObject().name());
  out.set(kSection, "bulletsLeft", w->bulletsLeft);
  out.set(kSection, "ammo", w->ammo);
  out.set(kSection, "shooting", w->shooting);
  const Ironsights* sights = w->IronsightsComponent.get();
  // The reload flag lives on the sights, so a weapon without them reports false.
  out.set(kSection, "reloading", sights && sights->reloading);
}

}  // namespace

void registerWeaponDump() {
  static bool registered = false;
  // A second registration would add the same contributor again.
  if (registered) return;
  registered = true;
  engine::addStateContributor(writeWeapons);
}
