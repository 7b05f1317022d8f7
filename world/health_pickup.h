// A health item in the level: used by the player (message "PickUpItem"), it heals and goes, or
// only sounds "full" when the player's health is already at its maximum.
#pragma once

#include "platform/core/object.h"
#include "player/pickup_reticles.h"
#include "world/player_link.h"

namespace engine {
class AudioClip;
}

class HealthPickup : public HealthPickupReticle {
 public:
  float healthToAdd = 25;   // never taken as less than 0: a pickup does not hurt
  bool removeOnUse = true;  // destroy the item when used
  engine::AudioClip* pickupSound = nullptr;
  engine::AudioClip* fullSound = nullptr;

  void awake() override;
  void PickUpItem();

  static void describe(engine::Methods<HealthPickup>& m);

 private:
  PlayerLink player_;
};
