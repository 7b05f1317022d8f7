// Ammunition in the level: used by the player, it fills the reserve of the inventory weapon with
// its weapon number up to that weapon's cap (owned or not), or sounds "full" at the cap.
#pragma once

#include "platform/core/object.h"
#include "player/pickup_reticles.h"
#include "world/player_link.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

class AmmoPickup : public AmmoPickupReticle {
 public:
  int weaponNumber = 0;  // WeaponBehavior::weaponNumber of the weapon it fills
  int ammoToAdd = 1;
  bool removeOnUse = true;
  engine::AudioClip* pickupSound = nullptr;
  engine::AudioClip* fullSound = nullptr;

  void awake() override;
  // With no inventory weapon of its number it does nothing (one log line) and stays.
  void PickUpItem();

  static void describe(engine::Methods<AmmoPickup>& m);

 private:
  void findWeapon();

  PlayerLink player_;
  engine::Ref<engine::GameObject> weaponObj;  // the inventory weapon with that number
};
