#include "adplacements/set_default.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/ui_text.h"
#include "platform/gui/ui_toggle.h"
#include "sdk/ads_id.h"
#include "sdk/channel_manager.h"
#include "sdk/my_zentri_ads_manager.h"
#include "sdk/zentri_call_sdk.h"

namespace {

constexpr const char* kShowAgeNotice = "904";
constexpr const char* kHideAgeNotice = "905";
constexpr const char* kMoreGames = "902";
constexpr const char* kPrivacyToggleQuery = "400";
constexpr const char* kPrivacyPolicy = "911";

void setActive(engine::GameObject* go, bool active) {
  if (go) go->setActive(active);
}

}  // namespace

void setDefault::refreshCopyright() {
  ZentriCallSDK::QelCallSDK(kShowAgeNotice);
  engine::log("fff 获取健康公告软著信息");
  const std::string copyright = ChannelManager::GetCopyright(false);
  if (engine::UIText* label = m_JkggText.get()) label->text = copyright;
}

void setDefault::onEnable() {
  refreshCopyright();
}

void setDefault::start() {
  // Only "1" as the first entry of the reply shows the button; another value hides it.
  setActive(m_GDJC.get(), ZentriCallSDK::QelCallSDKReturnString(kMoreGames)[0] == "1");
  const std::string withToggle = ZentriCallSDK::QelCallSDKReturnString(kPrivacyToggleQuery)[0];
  engine::log("fff indexswithYSXY==" + withToggle);
  if (engine::UIToggle* toggle = m_curToggle.get()) {
    toggle->gameObject().setActive(withToggle == "1");
  }
  // The method is named by a string that matches its entry in describe, so a rename has to change
  // both.
  invoke("setInvoke", kRefreshDelay);
}

void setDefault::setInvoke() {
  engine::log("fff setInvoke 获取软著");
  // The channel settings may have come since the panel opened.
  refreshCopyright();
}

void setDefault::update() {
  engine::UIToggle* toggle = m_curToggle.get();
  const bool on = toggle && toggle->isOn();
  // The button must be up exactly while the box is off, so equal states mean it is out of step. A
  // missing toggle counts as off and keeps the button up.
  if (engine::GameObject* button = m_btnYSXYwithTip.get(); button && button->activeSelf() == on) {
    button->setActive(!on);
  }
}

void setDefault::setToggleTip() {
  setActive(m_tipYSXY.get(), true);
  invoke("hidetipYSXY", kTipSeconds);
}

void setDefault::hidetipYSXY() {
  setActive(m_tipYSXY.get(), false);
}

void setDefault::setPanel() {
  engine::log("fff 关闭适龄");
  ZentriCallSDK::QelCallSDK(kHideAgeNotice);
}

void setDefault::showShiLin() {
  engine::log("fff 返回 打开适龄");
  ZentriCallSDK::QelCallSDK(kShowAgeNotice);
}

void setDefault::showInterShop() {
  engine::log("fff 枪械界面插屏");
  if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) {
    ads->ShowInsertAd(MyAdID::InsertAd_118, 2.0f, nullptr);
  }
}

void setDefault::moreGame() {
  engine::log("fff 更多精彩");
  ZentriCallSDK::QelCallSDK(kMoreGames);
}

void setDefault::YSXY() {
  engine::log("fff 隐私协议");
  // Opening the policy also ticks the box, and the next update then takes the button away.
  if (engine::UIToggle* toggle = m_curToggle.get()) toggle->setIsOn(true);
  ZentriCallSDK::QelCallSDK(kPrivacyPolicy);
}

void setDefault::onDisable() {
  ZentriCallSDK::QelCallSDK(kHideAgeNotice);
}
