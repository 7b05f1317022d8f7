// On the menu: clears away what a battle leaves over the screen when it returns here.
#pragma once

#include "platform/core/component.h"

class MenuController : public engine::Component {
 public:
  static constexpr const char* kFadeTag = "fadein";

  // Not used: the covers are looked up afresh when the menu starts.
  engine::Ref<engine::GameObject> fadein;

  // Every fade cover a battle left (they survive scene loads) is destroyed.
  void start() override;
};
