// What the player's crosshair reads off a usable item under the view: each pickup's own reticle
// and, for a weapon, which one it gives. The pickups themselves (world/) derive from these.
#pragma once

#include "platform/core/component.h"
#include "platform/render/texture.h"

class HealthPickupReticle : public engine::Component {
 public:
  engine::TexturePtr healthPickupReticle;  // none: the player's pickupReticle
};

class AmmoPickupReticle : public engine::Component {
 public:
  engine::TexturePtr ammoPickupReticle;  // none: the player's pickupReticle
};

class WeaponPickupReticle : public engine::Component {
 public:
  int weaponNumber = 0;     // WeaponBehavior::weaponNumber of the weapon it gives
  bool removeOnUse = true;  // false: an endless source
  engine::TexturePtr weaponPickupReticle;
};
