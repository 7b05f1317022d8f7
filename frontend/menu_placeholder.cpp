/*
 * Rewrites the coins and kills each frame and starts the stored level; without a label or a Prefs
 * object the text stays as it was.
 */
#include "frontend/menu_placeholder.h"

#include "game/prefs.h"
#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/ui_text.h"
#include "platform/prefs/player_prefs.h"

void MenuPlaceholder::update() {
  engine::UIText* label = coins.get();
  if (label && Prefs::Instance()) {
    label->text =
        engine::str("金币 ", Prefs::Instance()->CurrentCash(), "    击杀 ", Prefs::KillEnemies());
  }
}

void MenuPlaceholder::StartBattle() {
  // An unset level reads as 0 and becomes 1; a stored 3 is kept.
  if (engine::PlayerPrefs::getInt(keys::kCurrentLevel) < 1) {
    engine::PlayerPrefs::setInt(keys::kCurrentLevel, 1);
  }
  engine::loadScene("GamePlay1");
}
