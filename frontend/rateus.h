// The rating stub of the settings panel: its handler does nothing.
#pragma once

#include "platform/core/component.h"

class rateus : public engine::Component {
 public:
  void rateusimage() {}

  static void describe(engine::Methods<rateus>& m) {
    m.message("rateusimage", &rateus::rateusimage);
  }
};
