/*
 * Takes the level number from the object's own name and, on a tap, stores it before asking for the
 * scene, so the choice is in place when the battle loads.
 */
#include "frontend/level_button_clicker.h"

#include "frontend/decimal_text.h"
#include "frontend/menu_click.h"
#include "game/stored_keys.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

void LevelButtonClicker::readName() {
  levelname = "GamePlay1";
  // Empty until the first call, which therefore parses whatever the name is.
  if (readName_ && *readName_ == name()) return;
  readName_ = name();
  std::optional<int> level = parseDecimal(name());
  nameIsLevel_ = level.has_value();
  loadlevel = level.value_or(0);
  if (!nameIsLevel_) {
    engine::logWarning(engine::str("LevelButtonClicker: \"", name(),
                                   "\" is no level number; the button does nothing"));
  }
}

void LevelButtonClicker::Click() {
  // Read again because a tap may follow a rename that no update has seen yet.
  readName();
  if (!nameIsLevel_) return;
  menu::playClick(*this, btnClick);
  engine::PlayerPrefs::setInt(keys::kCurrentLevel, loadlevel);
  engine::Handheld::startActivityIndicator();
  engine::loadScene(levelname);
}
