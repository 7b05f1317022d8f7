/*
 * A tap stores the level and clears the grid's highlights before lighting its own, since clearing
 * afterwards could switch this one off again.
 */
#include "frontend/level_button.h"

#include "frontend/level_selection.h"
#include "game/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

void LevelButton::Click() {
  LevelSelection::click = true;
  engine::PlayerPrefs::setInt(keys::kCurrentLevel, num);
  if (LevelSelection* grid = levelselect.get()) {
    grid->clearHighlights();
  } else {
    engine::logWarning(engine::str(name(), ": no level grid to clear the highlights of"));
  }
  if (engine::GameObject* own = select.get()) own->setActive(true);
}
