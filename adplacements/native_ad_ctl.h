// The native-ad widget of a screen: places a native ad over its placeholder picture while the
// widget is enabled (optionally refreshing it), and closes it when disabled.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "sdk/my_ad_id.h"

class NativeAdCtl : public engine::Component {
 public:
  static constexpr float kDefaultRepeatSeconds = 15;

  MyAdID m_AdID = MyAdID::Native_200;
  engine::Ref<engine::GameObject> m_AdImage;   // the placeholder the ad covers
  engine::Ref<engine::GameObject> m_AdButton;  // the info button, or none
  bool bRepeatShow = false;                    // place the ad again every m_RepeatInterval
  std::string m_SceneName;
  float m_AdAlpha = 1;
  float m_ButtonAlpha = 1;
  bool m_bScaleAdButton = false;
  float m_RepeatInterval = kDefaultRepeatSeconds;  // real seconds between two placements

  void onEnable() override { showNative(); }
  void onDisable() override { CloseNative(); }

  // Shows the ad, or starts refreshing it; a refresh already running goes on as it is.
  void showNative();
  // Stops refreshing and closes the native ad ("906"), shown or not.
  void CloseNative();

  // Whether the refresh routine runs now.
  bool refreshing() const;

  static void describe(engine::Methods<NativeAdCtl>& m) {
    m.message("showNative", &NativeAdCtl::showNative);
    m.message("CloseNative", &NativeAdCtl::CloseNative);
    m.routine("RepeatAd", &NativeAdCtl::RepeatAd);
  }

 private:
  engine::Routine RepeatAd();
  void placeAd();
  // A second state field that reads as a number above 0 becomes the interval; anything else
  // (no second field, text) keeps the interval there was.
  void takeIntervalFromState();

  engine::RoutineHandle repeat_;
};
