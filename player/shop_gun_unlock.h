// The battle-side object of a shop gun: the mission controller activates it when the gun is
// owned, and it gives the player the weapon slot of that gun.
#pragma once

#include "platform/core/component.h"

class ShopGunUnlock : public engine::Component {
 public:
  int weaponNumber = 0;  // the inventory slot of the gun (gun n in slot n)

  void awake() override;
};
