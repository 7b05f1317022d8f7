// A weapon in the level: used by the player it gives that weapon (making room in a full
// inventory by dropping or giving up another), or a magazine of ammunition when the weapon is
// already owned. `weaponshop` hands it over as the level starts.
#pragma once

#include "platform/core/object.h"
#include "player/pickup_reticles.h"
#include "world/player_link.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

class PlayerWeapons;
class WeaponBehavior;

class WeaponPickup : public WeaponPickupReticle {
 public:
  // weaponNumber, removeOnUse and weaponPickupReticle come with the reticle.
  engine::AudioClip* pickupSound = nullptr;
  engine::AudioClip* fullSound = nullptr;
  bool weaponshop = false;  // given in the level's first frame, once the inventory has started

  void awake() override;
  void start() override;
  // A full inventory in which nothing owned can be dropped refuses the weapon: full sound only.
  void PickUpItem();
  // The common end of a successful pickup: the sound, and the item goes if removeOnUse.
  void RemovePickup();

  int weaponToDropValue() const { return weaponToDrop; }

  static void describe(engine::Methods<WeaponPickup>& m);

 private:
  engine::Routine handOver();
  WeaponBehavior* weapon();
  bool addMagazine(WeaponBehavior& w);
  // Frees a place for `w`; false when no owned weapon can go.
  bool makeRoom(PlayerWeapons& inventory, WeaponBehavior& w);
  int droppableFrom(const PlayerWeapons& inventory) const;
  void giveUp(PlayerWeapons& inventory, int slot, WeaponBehavior& gone, WeaponBehavior& w);

  PlayerLink player_;
  engine::Ref<engine::GameObject> weaponObj;
  int weaponToDrop = 0;
};
