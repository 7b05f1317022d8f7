// On the kill-feed label: hides it 2 s after it is shown (showing it again while it is up
// does not restart the wait).
#pragma once

#include "platform/core/component.h"

class hideAIName : public engine::Component {
 public:
  static constexpr float kDelay = 2;

  void onEnable() override;
  void setInvoke();

  static void describe(engine::Methods<hideAIName>& m);
};
