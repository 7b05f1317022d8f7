/*
 * Places a native ad once, or keeps a routine placing it again at intervals. Before that routine
 * starts, showNative reads the interval from the placement's state; repeat_ then holds the handle,
 * which prevents a second loop and lets CloseNative end the first.
 */
#include "adplacements/native_ad_ctl.h"

#include "adplacements/my_zentri_call_sdk.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "sdk/ad_call_log.h"
#include "sdk/ad_state_text.h"
#include "sdk/my_zentri_ads_manager.h"

bool NativeAdCtl::refreshing() const {
  return !repeat_.isNull() && gameObject().engine().routines().isRunning(repeat_);
}

void NativeAdCtl::showNative() {
  sdk::recordAdCall("showNative " + adCode(m_AdID));
  if (!bRepeatShow) {
    placeAd();
    return;
  }
  if (refreshing()) {
    engine::log("fff 原生广告 " + adCode(m_AdID) + " 已在刷新，不再开第二个循环");
    return;
  }
  takeIntervalFromState();
  repeat_ = startRoutine("RepeatAd");
}

void NativeAdCtl::takeIntervalFromState() {
  const std::vector<std::string> state = MyAdsManager::GetAdState(adCode(m_AdID));
  if (state.size() < 2) {
    engine::log(engine::str("fff 原生广告 ", adCode(m_AdID), " 的状态没有刷新时间，按 ",
                            m_RepeatInterval, " 秒刷新"));
    return;
  }
  // A second field of "30" sets a refresh every 30 seconds, while "0" parses but leaves the
  // interval alone.
  std::optional<float> seconds = sdk::parseDecimal(state[1]);
  if (!seconds) {
    engine::log("fff 原生广告 " + adCode(m_AdID) + " 的刷新时间不是数字：" + state[1]);
    return;
  }
  if (*seconds > 0) m_RepeatInterval = *seconds;
}

engine::Routine NativeAdCtl::RepeatAd() {
  for (;;) {
    // Placing before waiting means the first request goes out without an interval's delay.
    placeAd();
    // Real time: the refresh goes on while the game is paused.
    co_await engine::waitRealSeconds(m_RepeatInterval > 0 ? m_RepeatInterval
                                                          : kDefaultRepeatSeconds);
  }
}

void NativeAdCtl::placeAd() {
  MyZentriCallSDK* bridge = MyZentriCallSDK::Instance();
  if (!bridge) {
    engine::log("fff 没有游戏的桥接对象，原生广告 " + adCode(m_AdID) + " 不放");
    return;
  }
  engine::GameObject* button = m_AdButton.get();
  // The info button is asked for exactly when m_AdButton yields an object.
  bridge->ShowNativeAd(m_AdID, m_AdImage.get(), button, m_SceneName, button != nullptr, m_AdAlpha,
                       m_ButtonAlpha, m_bScaleAdButton);
}

void NativeAdCtl::CloseNative() {
  sdk::recordAdCall("CloseNative " + adCode(m_AdID));
  if (!repeat_.isNull()) {
    stopRoutine(repeat_);
    repeat_ = {};
  }
  // Stopping by name also ends a RepeatAd run whose handle is not held in repeat_.
  stopRoutine("RepeatAd");
  if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) ads->CloseNativeAd();
}
