// The loading scene: shows the notice, then the loading indicator, then moves to the menu.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class InitializeSDK : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Notice;   // shown at start
  engine::Ref<engine::GameObject> Loading;  // the loading indicator

  void start() override;
  void update() override;
  void ShowLoading();

  static void describe(engine::Methods<InitializeSDK>& m) {
    m.message("ShowLoading", &InitializeSDK::ShowLoading);
  }
};
