// Puts its panel above its siblings each time it opens, so the panel opened last draws on top
// and takes the taps that land on it.
#pragma once

#include "platform/core/component.h"

namespace scenes {

class PanelRaise : public engine::Component {
 public:
  void onEnable() override;
};

}  // namespace scenes
