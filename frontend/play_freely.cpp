/*
 * Opens the whole campaign: stores the progress, repaints the grid to match and returns 16, which
 * the caller keeps as its own count.
 */
#include "frontend/play_freely.h"

#include "game/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"

namespace play_freely {

int openCampaign1(const level_grid::Slots& locked, const level_grid::Slots& unlocked,
                  engine::GameObject* offer) {
  engine::PlayerPrefs::setInt(keys::campaignCompleted(1), level_grid::kSlots);
  level_grid::showOpenUpTo(locked, unlocked, level_grid::kSlots, "PlayFreely");
  if (offer) offer->setActive(false);
  return level_grid::kSlots;
}

}  // namespace play_freely
