// The settings panel's close button: asks the play tab to play the panel's out-animation.
#pragma once

#include "platform/core/component.h"

class RemoveSetting : public engine::Component {
 public:
  static constexpr const char* kPlayTab = "PlayBtn";

  void RemoveSettingg();

  static void describe(engine::Methods<RemoveSetting>& m) {
    m.message("RemoveSettingg", &RemoveSetting::RemoveSettingg);
  }
};
