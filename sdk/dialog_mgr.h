// The short message dialog: a text shown for 3 seconds of real time ("暂无广告！").
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class UIText;
}

class DialogMgr : public engine::Component {
 public:
  static constexpr float kShowSeconds = 3;
  static DialogMgr* _Instance;

  engine::Ref<engine::GameObject> dialog;  // shown while a message is up
  engine::Ref<engine::UIText> info;        // the message
  float waiteTime = 0;                     // unscaled seconds shown so far
  bool isShow = false;

  // A new message while one shows replaces its text; the 3 seconds are not restarted.
  void ShowDialog(const std::string& text);

  void awake() override;
  void update() override;
  void onDestroy() override;

  // The registered dialog, or one made on first use (a canvas of its own that survives scene
  // loads); null when no engine runs.
  static DialogMgr* Get();
  static void resetStatics() { _Instance = nullptr; }

  static void describe(engine::Methods<DialogMgr>& m) {
    m.message("ShowDialog", &DialogMgr::ShowDialog);
  }
};
