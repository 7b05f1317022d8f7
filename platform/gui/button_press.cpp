/*
 * Taps a control through the engine's input module and reports whether the tap arrived. Two touch
 * events are pushed with an engine step after each, and the evidence is then read by kind: a click
 * counter that rose, the GUI module's immediate click, or a stacking check made before the touch.
 */
#include "platform/gui/button_press.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/gui_element.h"
#include "platform/gui/gui_module.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_toggle.h"
#include "platform/input/input_module.h"

namespace engine {

namespace {
void pushTouch(InputModule& input, InputEventType type, const Vec2& at) {
  InputEvent e;
  e.type = type;
  e.finger = InputModule::kTapSource;
  e.x = at.x;
  e.y = at.y;
  input.push(e);
}

std::uint64_t clicksOf(ObjectId control) {
  Object* o = resolveObject(control);
  if (auto* b = objectAs<UIButton>(o)) return b->clickCount();
  if (auto* t = objectAs<UIToggle>(o)) return t->clickCount();
  return 0;
}

// Whether the button is the top-most of the listed buttons under its own centre.
bool onTop(const GuiModule& gui, const ScreenButton& button) {
  const Vec2 at = button.centre();
  for (const ScreenButton& b : gui.buttons()) {
    // The first listed button under the point decides, so this relies on the list running from top
    // to bottom.
    if (b.rect.contains(at)) return b.component == button.component;
  }
  return false;
}
}  // namespace

PressResult pressButton(Engine& engine, const ScreenButton& button) {
  InputModule* input = engine.module<InputModule>();
  GuiModule* gui = engine.module<GuiModule>();
  PressResult result;
  if (!input || !gui) {
    logWarning(str("pressButton \"", button.name, "\": the engine has no input or GUI module"));
    return result;
  }
  const bool touch = button.kind == ScreenButtonKind::Touch;
  if (touch) result.reached = onTop(*gui, button);
  // Taken before the touch: the counter is a running total, so a rise from 3 to 4 proves this tap,
  // where 4 alone proves nothing.
  const std::uint64_t before = clicksOf(button.component);
  pushTouch(*input, InputEventType::TouchBegin, button.centre());
  engine.step();
  pushTouch(*input, InputEventType::TouchEnd, button.centre());
  engine.step();
  switch (button.kind) {
    case ScreenButtonKind::Retained:
      result.reached = clicksOf(button.component) > before;
      // A toggle fails this cast and keeps handlers at -1, the mark for unknown.
      if (auto* b = objectAs<UIButton>(resolveObject(button.component)); b && result.reached)
        result.handlers = b->lastClickReached();
      break;
    case ScreenButtonKind::Immediate:
      result.reached = gui->immediateClicked(button);
      break;
    case ScreenButtonKind::Touch:
      break;
  }
  return result;
}

}  // namespace engine
