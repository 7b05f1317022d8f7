/*
 * Binds the player's hunger members and this item's settings into a Consumable, and leaves the
 * rest to its use() when the PickUpItem message arrives.
 */
#include "world/food_pickup.h"

#include "player/fps_player.h"
#include "world/consumable.h"

void FoodPickup::describe(engine::Methods<FoodPickup>& m) {
  m.message("PickUpItem", &FoodPickup::PickUpItem);
}

void FoodPickup::awake() {
  player_.tryResolve();
}

void FoodPickup::PickUpItem() {
  // Initialised by position, so the order here must follow Consumable's fields.
  const Consumable item{&FPSPlayer::hungerPoints,
                        &FPSPlayer::usePlayerHunger,
                        &FPSPlayer::UpdateHunger,
                        hungerToRemove,
                        healthToRestore,
                        removeOnUse,
                        pickupSound,
                        fullSound};
  item.use(player_, gameObject(), "FoodPickup");
}
