// The native-ad widget of a panel: shown while enabled, closed while disabled.
#pragma once

#include "platform/core/component.h"

class NativeAdCtl : public engine::Component {
 public:
  void showNative();
  void CloseNative();

  void onEnable() override { showNative(); }
  void onDisable() override { CloseNative(); }

  static void describe(engine::Methods<NativeAdCtl>& m) {
    m.message("showNative", &NativeAdCtl::showNative);
    m.message("CloseNative", &NativeAdCtl::CloseNative);
  }
};
