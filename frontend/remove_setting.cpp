/*
 * Looks the play tab up by name at each press and sends it the StopSetting message.
 */
#include "frontend/remove_setting.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

void RemoveSetting::RemoveSettingg() {
  engine::GameObject* tab = engine::find(kPlayTab);
  if (!tab) {
    engine::logWarning("RemoveSetting: no \"PlayBtn\" to close the settings");
    return;
  }
  tab->sendMessage("StopSetting");
}
