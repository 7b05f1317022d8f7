// The demo scene's GUI: a Chinese label, an immediate-mode button and a tap counter.
#pragma once

#include "platform/core/component.h"

class DemoOverlay : public engine::Component {
 public:
  int taps = 0;    // immediate-mode button
  int uiTaps = 0;  // retained-UI button
  void onGUI() override;
  void CountTap() { ++uiTaps; }

  static void describe(engine::Methods<DemoOverlay>& m) {
    m.message("CountTap", &DemoOverlay::CountTap);
  }
};
