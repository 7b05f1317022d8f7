// The process-wide keeper of coins and lifetime kills over the preferences store.
#pragma once

#include <string>

#include "platform/core/component.h"

class Prefs : public engine::Component {
 public:
  Prefs();

  // The one live object; null until a scene holding a Prefs has been loaded.
  static Prefs* Instance() { return instance; }

  int CurrentCash() const;  // "Cash"
  void setCurrentCash(int cash);
  void addCash(int amount);  // saturates at the int range
  // Lifetime kills through the literal key; works without a live object.
  static int KillEnemies();
  static void setKillEnemies(int kills);
  int SelectedWeapon() const;
  void setSelectedWeapon(int weapon);
  bool IsFirstGame() const;  // stored 1 reads true; unset reads true
  void setIsFirstGame(bool first);
  bool HasWeapon(int weaponNumber) const;  // weapon 0 is owned by default
  void SetHasWeaponStatus(int weaponNumber, bool status);

  void awake() override;
  void onDestroy() override;

  static void resetStatics() { instance = nullptr; }

  std::string k_FirstGame;
  std::string k_hasWeapon;  // the prefix keys::hasWeaponNumber builds on
  std::string k_selectedWeapon;
  std::string k_cash;

 private:
  static Prefs* instance;
};
