// Ammunition lying in the level: what the player's pick-up reticle reads.
#pragma once

#include "platform/core/component.h"
#include "platform/render/texture.h"

class AmmoPickup : public engine::Component {
 public:
  int weaponNumber = 0;
  int ammoToAdd = 1;
  bool removeOnUse = true;
  engine::TexturePtr ammoPickupReticle;
};
