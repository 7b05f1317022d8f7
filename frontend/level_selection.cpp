/*
 * Draws the campaign 1 grid from the stored progress at start, and redraws it fully open when the
 * offer is taken.
 */
#include "frontend/level_selection.h"

#include "frontend/play_freely.h"
#include "platform/core/game_object.h"

bool LevelSelection::click = false;

void LevelSelection::start() {
  unlockedCount = level_grid::initCampaign(1);
  clearHighlights();
  level_grid::showLocksAbove(locked, unlocked, unlockedCount, "LevelSelection");
}

void LevelSelection::clearHighlights() {
  for (const auto& s : selected) {
    if (engine::GameObject* go = s.get()) go->setActive(false);
  }
}

// Repaints by showOpenUpTo, so the locks that start left above the old count go too.
void LevelSelection::GetPlayFreely() {
  unlockedCount = play_freely::openCampaign1(locked, unlocked, playFreely.get());
}
