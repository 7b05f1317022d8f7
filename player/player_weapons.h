// The weapon rig's inventory: the fields the player and the stick listener read (switching later).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class WeaponBehavior;

class PlayerWeapons : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;  // slot 0: empty hands
  int firstWeapon = 0;
  int backupWeapon = 1;
  int maxWeapons = 10;
  int totalWeapons = 0;
  int currentWeapon = 0;
  engine::Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
  float switchTime = 0;        // s
  float sprintSwitchTime = 0;  // s
  bool switching = false;      // for 0.87 s after switchTime
  bool sprintSwitching = false;
};
