/*
 * Turns a campaign's stored progress into the look of its level slots. Levels count from 1 and
 * list positions from 0, so level k uses index k - 1. Incomplete lists are reported and still
 * drawn as far as they go.
 */
#include "frontend/level_grid.h"

#include "game/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

using engine::PlayerPrefs;

namespace level_grid {
namespace {

void reportShortLists(const Slots& locked, const Slots& unlocked, const char* grid) {
  auto complete = [](const Slots& slots) {
    if (slots.size() < static_cast<std::size_t>(kSlots)) return false;
    for (const auto& s : slots) {
      if (!s) return false;
    }
    return true;
  };
  if (!complete(locked) || !complete(unlocked)) {
    engine::logWarning(engine::str(grid, ": the level grid lacks some of its 16 slots"));
  }
}

}  // namespace

int initCampaign(int campaign) {
  const std::string key = keys::campaignCompleted(campaign);
  // Only a 0 is replaced, so progress already stored is kept.
  if (PlayerPrefs::getInt(key) == 0) PlayerPrefs::setInt(key, 1);
  return PlayerPrefs::getInt(key);
}

void setShown(const Slots& slots, int index, bool shown) {
  // Lets the callers walk all 16 positions over a shorter list.
  if (index < 0 || index >= static_cast<int>(slots.size())) return;
  if (engine::GameObject* go = slots[static_cast<std::size_t>(index)].get()) go->setActive(shown);
}

void showOpenUpTo(const Slots& locked, const Slots& unlocked, int open, const char* grid) {
  reportShortLists(locked, unlocked, grid);
  for (int k = 1; k <= kSlots; ++k) {
    // With open = 3, slots 1 to 3 look open and 4 to 16 locked; 0 locks the whole grid.
    setShown(unlocked, k - 1, k <= open);
    setShown(locked, k - 1, k > open);
  }
}

void showLocksAbove(const Slots& locked, const Slots& unlocked, int open, const char* grid) {
  reportShortLists(locked, unlocked, grid);
  for (int k = 1; k <= kSlots; ++k) {
    setShown(unlocked, k - 1, true);
    // Locks above the limit are not switched on here: with open = 3, those of 4 to 16 keep the
    // state they had.
    if (k <= open) setShown(locked, k - 1, false);
  }
}

}  // namespace level_grid
