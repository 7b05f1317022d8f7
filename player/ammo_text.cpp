/*
 * Copies the two ammo counts into GUI_ControllerState when either changes. onEnable sets the
 * remembered pair back to kUnset, so the next update passes real counts on even if they are
 * unchanged.
 */
#include "player/ammo_text.h"

#include "game/mission_state.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_text.h"

void AmmoText::onEnable() {
  horizontalOffsetAmt = horizontalOffset;
  verticalOffsetAmt = verticalOffset;
  if (auto* text = getComponent<engine::GUIText>()) {
    text->fontSize =
        engine::mathf::roundToInt(static_cast<float>(engine::Screen::height()) * fontScale);
    text->text.clear();
  }
  oldAmmo = oldAmmo2 = kUnset;
}

void AmmoText::update() {
  if (ammoGui == oldAmmo && ammoGui2 == oldAmmo2) return;
  GUI_ControllerState::magzenebullets = ammoGui;
  GUI_ControllerState::totalbullets = ammoGui2;
  oldAmmo = ammoGui;
  oldAmmo2 = ammoGui2;
}
