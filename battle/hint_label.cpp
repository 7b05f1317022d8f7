/*
 * Copies the HUD's current tip into its own text each frame, so a changed hintno shows at once.
 */
#include "battle/hint_label.h"

#include "battle/gui_controller.h"
#include "platform/core/game_object.h"
#include "platform/gui/ui_text.h"

void HintLabel::update() {
  GUI_Controller* h = hud.get();
  engine::UIText* label = getComponent<engine::UIText>();
  if (h && label) label->text = h->currentHint();
}
