// The banner widget of a screen: the bottom banner on once the screen first shows, banners off
// whenever it goes.
#pragma once

#include "platform/core/component.h"

class startShowMyBanner : public engine::Component {
 public:
  void start() override;
  void onDisable() override;
};
