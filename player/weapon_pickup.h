// A weapon lying in the level: what the player's pick-up reticle reads (using it comes later).
#pragma once

#include "platform/core/component.h"
#include "platform/render/texture.h"

class WeaponPickup : public engine::Component {
 public:
  int weaponNumber = 0;
  bool removeOnUse = true;
  engine::TexturePtr weaponPickupReticle;
  bool weaponshop = false;
};
