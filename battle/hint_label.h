// Shows the HUD's current battle tip on a panel's text.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class GUI_Controller;

class HintLabel : public engine::Component {
 public:
  engine::Ref<GUI_Controller> hud;
  void update() override;
};
