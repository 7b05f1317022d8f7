// The main menu until the real one lands: shows the coins and starts a battle.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class UIText;
}

class MenuPlaceholder : public engine::Component {
 public:
  engine::Ref<engine::UIText> coins;

  void update() override;
  // Plays the stored level (the first one on a fresh store).
  void StartBattle();

  static void describe(engine::Methods<MenuPlaceholder>& m) {
    m.message("StartBattle", &MenuPlaceholder::StartBattle);
  }
};
