/*
 * Carries one ad request from the state check to the plugin call, and in editor mode places and
 * removes a mock on screen. Show reads the state through MyAdsManager and sends m_AdID at once or
 * from a timer. Close runs the close action and, in editor mode, goes on to PC_HideAd. Timer
 * callbacks hold a shared_ptr to the unit, so units have to be created through CreatAnAd or
 * another shared_ptr. The mock's rectangle depends on boxSide, so InitAdCanvas must run before
 * PC_ShowAd.
 */
#include "sdk/my_ad_base.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "sdk/ad_state_text.h"
#include "sdk/ads_id.h"
#include "sdk/base_ads_shown.h"
#include "sdk/my_ads_manager.h"
#include "sdk/sdk_services.h"
#include "sdk/timer_scheduler.h"
#include "sdk/zentri_call_sdk.h"

namespace {

constexpr const char* kNoAdText = "暂无广告！";

// Whole seconds of the delay (the fraction is dropped) in milliseconds, within the timer range.
std::uint32_t wholeSecondsMs(float delay) {
  // The negated test also catches NaN, which would fail a plain "delay <= 0" and reach the integer
  // cast.
  if (!(delay > 0)) return 0;
  const double seconds = std::floor(static_cast<double>(delay));
  // The limit is 4294967 whole seconds, the most whose milliseconds still fit 32 bits. A delay of
  // 2.9 gives 2000 and one of 0.5 gives 0.
  const double maxSeconds = std::numeric_limits<std::uint32_t>::max() / 1000.0;
  return static_cast<std::uint32_t>(std::min(seconds, std::floor(maxSeconds)) * 1000.0);
}

bool isInterstitialKind(MyADType kind) {
  return kind == MyADType::InsertAd || kind == MyADType::InsertVd;
}

}  // namespace

MyADBase::MyADBase(std::string id, std::function<void()> closeAction, float delay, MyADType kind)
    : m_AdID(std::move(id)),
      m_AdType(kind),
      m_CloseAction(std::move(closeAction)),
      m_AdDelayTime(delay) {}

std::shared_ptr<MyADBase> MyADBase::CreatAnAd(const std::string& id, float delay,
                                              std::function<void()> closeAction, MyADType kind) {
  return std::make_shared<MyADBase>(id, std::move(closeAction), delay, kind);
}

void MyADBase::Show() {
  // Both flags start afresh, so a unit shown again can run its close action again.
  closed_ = false;
  requested_ = false;
  const std::string state = MyAdsManager::GetAdState(m_AdID)[0];
  engine::logError("--------------" + state);
  if (sdk::isShowState(state)) {
    requested_ = true;
    if (m_AdDelayTime > 0) {
      m_AdTimer = TimerScheduler::AddTimer(wholeSecondsMs(m_AdDelayTime), 0,
                                           [self = shared_from_this()] { self->DelayShow(); });
    } else {
      ZentriCallSDK::QelCallSDK(m_AdID);
    }
  } else if (m_AdType == MyADType::Video) {
    SdkServices::ShowDialog(kNoAdText);
  }
}

void MyADBase::DelayShow() {
  TimerScheduler::RemoveTimer(m_AdTimer);
  m_AdTimer = 0;
  ZentriCallSDK::QelCallSDK(m_AdID);
}

void MyADBase::Close() {
  if (closed_) {
    engine::log("广告 " + m_AdID + " 已关闭过，这次关闭不再执行");
    return;
  }
  // Set before the action runs, so an action that calls Close on this unit again ends in the log
  // line above.
  closed_ = true;
  if (m_CloseAction) m_CloseAction();
  if (m_AdType == MyADType::NativeAd) ZentriCallSDK::QelCallSDK(SdkCodes::CloseNative);
  if (ZentriCallSDK::bZentriEDITOR) PC_HideAd();
}

void MyADBase::PC_ShowAd(float delay) {
  const std::string state = MyAdsManager::GetAdState(m_AdID)[0];
  engine::logError("当前所请求的广告id是：---" + m_AdID + "---广告状态是：----" + state);
  if (state == "0") {
    if (m_AdType == MyADType::Video) SdkServices::ShowDialog(kNoAdText);
    return;
  }
  if (!isInterstitialKind(m_AdType) && m_AdType != MyADType::Video) return;
  const float box = MyAdsManager::boxSide;
  // The mock is centred, 8 units wide and 5 high. On a 1920 by 1080 screen boxSide is 135, which
  // gives x 420, y 202, width 1080 and height 675.
  m_Ad_X = static_cast<int>(engine::Screen::width() / 2.0f - 4 * box);
  m_Ad_Y = static_cast<int>(engine::Screen::height() / 2.0f - 2.5f * box);
  m_AdWidth = static_cast<int>(8 * box);
  m_AdHeight = static_cast<int>(5 * std::floor(box));
  if (m_AdType == MyADType::Video) {
    if (BaseAdsShown::Instance) BaseAdsShown::Instance->ShowAVideo(shared_from_this());
    return;
  }
  m_PCAdTimer = TimerScheduler::AddTimer(wholeSecondsMs(delay), 0,
                                         [self = shared_from_this()] { self->showMock(); });
}

void MyADBase::showMock() {
  if (BaseAdsShown::Instance) BaseAdsShown::Instance->ShowAInsertAd(shared_from_this());
}

void MyADBase::PC_HideAd() {
  BaseAdsShown* mock = BaseAdsShown::Instance;
  if (!mock) return;
  switch (m_AdType) {
    case MyADType::InsertAd:
    case MyADType::InsertVd: {
      // Taken before the hide, so the id can still be reported whatever the hide does to
      // m_CurInsertAd.
      std::shared_ptr<MyADBase> shown = mock->m_CurInsertAd;
      mock->HideAInsertAd();
      // As if the plugin had reported the close; the close it causes is not handed on again.
      if (ZentriCallSDK::Instance && shown && !hidingMock_) {
        hidingMock_ = true;
        ZentriCallSDK::Instance->SDKCallQel(shown->m_AdID + "|0");
        hidingMock_ = false;
      }
      break;
    }
    case MyADType::Video:
      mock->HideAVideo();
      break;
    case MyADType::NativeAd:
      mock->HideANativeAd();
      break;
    case MyADType::TopBanner:
    case MyADType::BottomBanner:
      mock->HideABanner();
      break;
    case MyADType::None:
      break;
  }
}
