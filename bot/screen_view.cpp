/*
 * Copies the scene name and the GUI's buttons, so lookups see the screen as at the last read().
 */
#include "bot/screen_view.h"

#include "platform/core/engine.h"
#include "platform/gui/gui_module.h"

namespace bot {

void ScreenView::read(engine::Engine& engine) {
  scene_ = engine.activeScene().name();
  if (engine::GuiModule* gui = engine.module<engine::GuiModule>()) {
    buttons_ = gui->buttons();
  } else {
    // Without this the last screen's buttons would still be found.
    buttons_.clear();
  }
}

std::optional<engine::ScreenButton> ScreenView::find(std::string_view name) const {
  for (const engine::ScreenButton& b : buttons_) {
    if (b.name == name || b.label == name) return b;
  }
  return std::nullopt;
}

}  // namespace bot
