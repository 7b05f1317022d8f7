// One weapon of the player's rig: the fields the rest of the rig reads (firing comes later).
#pragma once

#include "platform/core/component.h"

class WeaponBehavior : public engine::Component {
 public:
  // Inventory.
  bool haveWeapon = false;  // the player owns it
  int weaponNumber = 0;     // slot in PlayerWeapons::weaponOrder
  bool droppable = true;
  bool addsToTotalWeaps = true;
  bool dropWillDupe = false;
  bool showAimingCrosshair = true;
  bool unarmed = false;  // the empty-hands slot

  // Ammunition and reload.
  int bulletsPerClip = 30;
  int bulletsToReload = 50;       // equal to bulletsPerClip: whole-magazine reload
  float reloadLastStartTime = 0;  // s, start of a shell reload's closing animation
  float reloadLastTime = 1.2f;    // s, its length
  bool lastReload = false;        // the closing animation runs

  // State set by the stick listener and the inventory.
  bool canZoom = true;
  bool canShoot = true;       // raised: may fire
  bool sprintState = true;    // false while lowered for sprinting
  float meleeSwingDelay = 0;  // s; 0 for guns
  bool PistolSprintAnim = false;
};
