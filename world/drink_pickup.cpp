/*
 * Binds the player's thirst members and this item's settings into a Consumable, and leaves the
 * rest to its use() when the PickUpItem message arrives.
 */
#include "world/drink_pickup.h"

#include "player/fps_player.h"
#include "world/consumable.h"

void DrinkPickup::describe(engine::Methods<DrinkPickup>& m) {
  m.message("PickUpItem", &DrinkPickup::PickUpItem);
}

void DrinkPickup::awake() {
  player_.tryResolve();
}

void DrinkPickup::PickUpItem() {
  // Initialised by position, so the order here must follow Consumable's fields.
  const Consumable item{&FPSPlayer::thirstPoints,
                        &FPSPlayer::usePlayerThirst,
                        &FPSPlayer::UpdateThirst,
                        thirstToRemove,
                        healthToRestore,
                        removeOnUse,
                        pickupSound,
                        fullSound};
  item.use(player_, gameObject(), "DrinkPickup");
}
