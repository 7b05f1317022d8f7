/*
 * Passes healthGui on to the shared GUI_ControllerState::health, writing only when the value has
 * changed.
 */
#include "player/health_text.h"

#include "game/mission_state.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_text.h"

void HealthText::awake() {
  if (auto* text = getComponent<engine::GUIText>()) {
    text->color = textColor;
    text->fontSize =
        engine::mathf::roundToInt(static_cast<float>(engine::Screen::height()) * fontScale);
    text->text.clear();
  }
  // Differs from the default healthGui of 0, so even that value is passed on by the first update.
  oldHealthGui = -512;
}

void HealthText::update() {
  if (healthGui == oldHealthGui) return;
  GUI_ControllerState::health = healthGui;
  oldHealthGui = healthGui;
}
