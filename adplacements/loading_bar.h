// Fills a bar over the loading scene's wait, so the player sees the game getting ready.
#pragma once

#include "platform/core/component.h"

class LoadingBar : public engine::Component {
 public:
  float duration = 1.0f;  // seconds from the scene's start to a full bar
  void update() override;
};
