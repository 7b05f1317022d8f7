/*
 * Drives a settings button from a stored number: 1 is on, Tap writes 2 for off, and 0 means never
 * set and takes the default at start. The icon is redrawn each frame, so a change made elsewhere
 * shows too.
 */
#include "frontend/setting_switch.h"

#include "frontend/menu_click.h"
#include "game/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/gui/ui_image.h"
#include "platform/prefs/player_prefs.h"

using engine::PlayerPrefs;

bool SettingSwitch::isOn() const {
  return PlayerPrefs::getInt(key_) == 1;
}

void SettingSwitch::start() {
  if (PlayerPrefs::getInt(key_) == 0) PlayerPrefs::setInt(key_, default_);
  showState();
}

void SettingSwitch::update() {
  showState();
}

void SettingSwitch::showState() {
  engine::UIImage* icon = image ? image.get() : getComponent<engine::UIImage>();
  const engine::SpritePtr& wanted = isOn() ? onSprite() : offSprite();
  if (icon && wanted) icon->sprite = wanted;
}

void SettingSwitch::Tap() {
  // The click obeys the effects setting as stored at that moment, so its place before or after the
  // flip decides whether the effects switch is heard going off or coming on.
  if (!clicksAfterFlip()) menu::playClick(*this, btnClick);
  PlayerPrefs::setInt(key_, isOn() ? 2 : 1);
  showState();
  if (clicksAfterFlip()) menu::playClick(*this, btnClick);
}

musicController::musicController() : SettingSwitch(keys::kMusic, 1) {}
soundfxController::soundfxController() : SettingSwitch(keys::kSoundFx, 1) {}
MiniMapController::MiniMapController() : SettingSwitch(keys::kMinimap, 1) {}
graphicsController::graphicsController() : SettingSwitch(keys::kQuality, 2) {}

void musicController::showState() {
  SettingSwitch::showState();
  if (engine::GameObject* music = bgmusic.get()) music->setActive(isOn());
}
