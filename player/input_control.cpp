#include "player/input_control.h"

#include "platform/gui/gui_texture.h"

void InputControl::describe(engine::Methods<InputControl>& m) {
  m.field("moveX", &InputControl::moveX);
  m.field("moveY", &InputControl::moveY);
  m.field("lookX", &InputControl::lookX);
  m.field("lookY", &InputControl::lookY);
}

void InputControl::update() {
  touchPass(engine::Input::touches());
}

bool InputControl::hits(const engine::Ref<engine::GUITexture>& button, const engine::Touch& touch) {
  const engine::GUITexture* b = button.get();
  return b && b->hitTest(touch.position);
}

void InputControl::touchPass(const std::vector<engine::Touch>& touches) {
  using engine::TouchPhase;
  for (const engine::Touch& t : touches) {
    const bool began = t.phase == TouchPhase::Began;
    // Lifting any finger releases the held buttons, wherever it was.
    const bool ended = t.phase == TouchPhase::Ended;

    if (began && hits(firebtn_GUI, t)) {
      fireHold = fireButton_ = true;
    } else if (ended) {
      fireHold = fireButton_ = false;
    }
    if (began && hits(zoombtn_GUI, t)) {
      zoomHold = true;
    } else if (ended) {
      zoomHold = false;
    }
    if (began && hits(switchbtn_GUI, t)) {
      mouseWheel = 0.1f;
    } else if (ended) {
      mouseWheel = 0;
    }
    // Released by any lifted finger like the others: a finger that slid off the button would
    // otherwise leave a reload asked for at every release of the trigger.
    if (began && hits(reloadbtn_GUI, t)) {
      reloadPress = true;
    } else if (ended) {
      reloadPress = false;
    }
    if (began && hits(jumpbtn_GUI, t)) {
      jumpPress = true;
    } else if (ended) {
      jumpPress = false;
    }
  }
}
