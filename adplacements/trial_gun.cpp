/*
 * Keeps two stored values in step: a gun's ownership flag and the note naming the gun on loan.
 * Lending, returning and keeping each run in one PlayerPrefs::update, whose callback reads the
 * current values and returns the entries to write. For lending and returning, an empty list is a
 * refusal and becomes false.
 */
#include "adplacements/trial_gun.h"

#include "game/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/prefs/player_prefs.h"

namespace placements {
namespace {

bool lendable(int gun) {
  return gun >= 2 && gun <= 4;
}

}  // namespace

int trialGun() {
  return engine::PlayerPrefs::getInt(kTrialGunKey, 0);
}

bool lendTrialGun(int gun) {
  if (!lendable(gun)) {
    engine::log(engine::str("fff 试用枪编号不对，不借出：", gun));
    return false;
  }
  // Read and written in one transaction: the ownership and the note always agree.
  const auto stored = engine::PlayerPrefs::update([gun](engine::PrefsStore& s) {
    std::vector<engine::PrefsEntry> out;
    // A loan of another gun refuses this one too, since the single note can name only one gun.
    if (s.getInt(keys::gunUnlock(gun), 0) == 1 || s.getInt(kTrialGunKey, 0) != 0) return out;
    out = {{keys::gunUnlock(gun), 1}, {kTrialGunKey, gun}};
    return out;
  });
  return !stored.empty();
}

bool returnTrialGun(int gun) {
  const auto stored = engine::PlayerPrefs::update([gun](engine::PrefsStore& s) {
    std::vector<engine::PrefsEntry> out;
    if (!lendable(gun) || s.getInt(kTrialGunKey, 0) != gun) return out;
    out = {{keys::gunUnlock(gun), 0}, {kTrialGunKey, 0}};
    return out;
  });
  return !stored.empty();
}

int returnAnyTrialGun() {
  const int gun = trialGun();
  if (gun == 0) return 0;
  if (!lendable(gun)) {
    // Not a number this game writes: forget it, own nothing less.
    engine::PlayerPrefs::setInt(kTrialGunKey, 0);
    return 0;
  }
  // The note is checked again inside the transaction, so a loan closed since the read above gives
  // 0.
  if (!returnTrialGun(gun)) return 0;
  engine::log(engine::str("fff 上次的空投试用枪未归还，现在归还：gun", gun));
  return gun;
}

void keepGunForGood(int gun, const std::vector<engine::PrefsEntry>& alsoStore) {
  engine::PlayerPrefs::update([&](engine::PrefsStore& s) {
    std::vector<engine::PrefsEntry> out = alsoStore;
    out.push_back({keys::gunUnlock(gun), 1});
    // With gun 2 on loan, keeping gun 2 clears the note and a later return changes nothing;
    // keeping gun 3 leaves the loan of gun 2 open.
    if (s.getInt(kTrialGunKey, 0) == gun) out.push_back({kTrialGunKey, 0});
    return out;
  });
}

}  // namespace placements
