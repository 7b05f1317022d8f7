/*
 * Compares the player's hit points with the maximum on PickUpItem: below it, the item heals,
 * sounds and may be removed; otherwise it plays fullSound and stays.
 */
#include "world/health_pickup.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "player/fps_player.h"
#include "world/prop_sound.h"

void HealthPickup::describe(engine::Methods<HealthPickup>& m) {
  m.message("PickUpItem", &HealthPickup::PickUpItem);
}

void HealthPickup::awake() {
  player_.tryResolve();
}

void HealthPickup::PickUpItem() {
  if (!player_.resolve("HealthPickup")) return;
  FPSPlayer* p = player_.vitals();
  if (!p) return;
  const engine::Vec3 at = transform().position();
  if (p->hitPoints < p->maximumHitPoints) {
    // A negative healthToAdd heals 0, yet the item still counts as used.
    p->HealPlayer(std::max(0.0f, healthToAdd));
    prop_sound::playAt(pickupSound, at);
    if (removeOnUse) engine::destroy(&gameObject());
  } else {
    prop_sound::playAt(fullSound, at);
  }
}
