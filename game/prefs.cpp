/*
 * Reads and writes the player's stored values and keeps one component as the shared instance
 * across scene loads. The first object to awake claims the static pointer, later ones are
 * destroyed, and the holder gives the pointer up when it goes. The values live in PlayerPrefs and
 * not in the object, so replacing the object loses none of them.
 */
#include "game/prefs.h"

#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"

using engine::PlayerPrefs;

Prefs* Prefs::instance = nullptr;

Prefs::Prefs()
    : k_FirstGame(keys::kIsFirstGame),
      k_hasWeapon(keys::kHasWeaponNumberPrefix),
      k_selectedWeapon(keys::kSelectedWeapon),
      k_cash(keys::kCash) {}

void Prefs::awake() {
  if (instance == nullptr) {
    instance = this;
  } else if (instance != this) {
    engine::destroy(&gameObject());
  }
  engine::dontDestroyOnLoad(&gameObject());
}

void Prefs::onDestroy() {
  // A duplicate being destroyed must not clear the pointer to the object that stays.
  if (instance == this) instance = nullptr;
}

int Prefs::CurrentCash() const {
  return PlayerPrefs::getInt(k_cash, 0);
}
void Prefs::setCurrentCash(int cash) {
  PlayerPrefs::setInt(k_cash, cash);
}

// One step in the store: coins stop at the largest value instead of wrapping into debt, and a
// change another copy of the game made meanwhile is added to, not overwritten.
void Prefs::addCash(int amount) {
  PlayerPrefs::addInt(k_cash, amount, 0);
}

int Prefs::KillEnemies() {
  return PlayerPrefs::getInt(keys::kKillEnemies, 0);
}
void Prefs::setKillEnemies(int kills) {
  PlayerPrefs::setInt(keys::kKillEnemies, kills);
}

int Prefs::SelectedWeapon() const {
  return PlayerPrefs::getInt(k_selectedWeapon, 0);
}
void Prefs::setSelectedWeapon(int weapon) {
  PlayerPrefs::setInt(k_selectedWeapon, weapon);
}

bool Prefs::IsFirstGame() const {
  return PlayerPrefs::getInt(k_FirstGame, 1) == 1;
}
void Prefs::setIsFirstGame(bool first) {
  PlayerPrefs::setInt(k_FirstGame, first ? 1 : 0);
}

bool Prefs::HasWeapon(int weaponNumber) const {
  // The default depends on the weapon: with nothing stored, weapon 0 reads as owned and weapon 3
  // does not. A stored 0 still overrides the default for weapon 0.
  return PlayerPrefs::getInt(keys::hasWeaponNumber(weaponNumber), weaponNumber == 0 ? 1 : 0) == 1;
}

void Prefs::SetHasWeaponStatus(int weaponNumber, bool status) {
  PlayerPrefs::setInt(keys::hasWeaponNumber(weaponNumber), status ? 1 : 0);
}
