/*
 * Extends the SDK's bridge with the game's own start-up ads, the rating reward and the placing of
 * native ads. Overrides of the plugin's callbacks run the base class first and then add the game's
 * part. For a native ad, the placeholder is measured into cornersUI and cornersFound_, turned into
 * a rectangle with y counted from the top, and sent off as a request. Those two members are shared
 * by all measurements, so a result has to be read before the next element is measured.
 */
#include "adplacements/my_zentri_call_sdk.h"

#include <cmath>

#include "adplacements/my_self_ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/text_format.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "sdk/ad_state_text.h"
#include "sdk/my_zentri_ads_manager.h"

namespace {

constexpr const char* kRatingDone = "151";

// Every bridge the SDK makes is the game's, from the first one on.
[[maybe_unused]] const bool kGameBridgeSet = (MyZentriCallSDK::UseGameBridge(), true);

// Cuts toward zero rather than rounding: 12.9 gives 12 and -12.9 gives -12.
float whole(float v) {
  return std::trunc(v);
}

}  // namespace

void MyZentriCallSDK::UseGameBridge() {
  SetFactory(
      [](engine::GameObject& go) -> ZentriCallSDK* { return go.addComponent<MyZentriCallSDK>(); });
}

MyZentriCallSDK* MyZentriCallSDK::Instance() {
  // Set again here: resetting the SDK's statics (tests) forgets the factory.
  if (!ZentriCallSDK::Instance) UseGameBridge();
  // Get may create the bridge at this point, so the factory has to be in place before the call.
  ZentriCallSDK* bridge = ZentriCallSDK::Get();
  auto* mine = dynamic_cast<MyZentriCallSDK*>(bridge);
  if (bridge && !mine)
    engine::log("fff 桥接对象不是游戏的 MyZentriCallSDK，原生广告和好评回调不可用");
  return mine;
}

// --- start-up ------------------------------------------------------------------------------

void MyZentriCallSDK::InitSDK() {
  bZentriEDITOR = false;
  ZentriCallSDK::InitSDK();
  if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) {
    ads->InitAPPConfig(placements::applicationId(), placements::channelId(),
                       MySelfAdsManager::kLogoSize, MySelfAdsManager::kLogoSize, nullptr, nullptr);
  }
}

void MyZentriCallSDK::InitSucced() {
  ZentriCallSDK::InitSucced();
  engine::log("--------------------初始化成功");
  engine::log("fff 首次插屏");
  MyZentriAdsManager* ads = MyZentriAdsManager::Instance();
  // The base class has already handled the success by now; without a manager, none of the three
  // calls below is made.
  if (!ads) {
    engine::log("fff 没有广告管理器，首次插屏和50秒插屏不开启");
    return;
  }
  ads->ShowInsertAd(MyAdID::InsertAd_120, 1.0f, nullptr);
  engine::log("fff 调用50秒插屏");
  ads->StartFiftyAdShow();
  ads->StartRepeatReportData();
}

// --- the plugin's messages -----------------------------------------------------------------

void MyZentriCallSDK::SDKCallQel(const std::string& text) {
  ZentriCallSDK::SDKCallQel(text);
  // Compares just the first field, so "151|x" brings the reward and "1510|x" does not.
  if (text.empty() || sdk::firstField(text, '|') != kRatingDone) return;
  if (MySelfAdsManager* starter = MySelfAdsManager::Instance()) {
    starter->haoPingCallBack();
  } else {
    engine::log("fff 好评回调：没有 MySelfAdsManager，不发奖励");
  }
}

void MyZentriCallSDK::SDKCallQelNew(const std::string& text) {
  ZentriCallSDK::SDKCallQelNew(text);
}

// --- native ads ----------------------------------------------------------------------------

void MyZentriCallSDK::UiPosToScreenPos(engine::GameObject* icon) {
  // Cleared first so that each early return below reports failure. After a failure cornersUI still
  // holds the previous element's corners, so callers must check the flag before reading it.
  cornersFound_ = false;
  auto* box = icon ? icon->getComponent<engine::RectTransform>() : nullptr;
  if (!box) {
    engine::log("fff 原生广告位不是界面元素：" + (icon ? icon->name() : std::string("(无)")));
    return;
  }
  engine::Canvas* canvas = box->canvas();
  if (!canvas) {
    engine::log("fff 原生广告位不在任何 Canvas 下：" + icon->name());
    return;
  }
  engine::log("Canvas-------------" + canvas->gameObject().name());
  // Corner 1 serves below as the top left and corner 3 as the bottom right; these two are enough
  // to describe an upright rectangle.
  std::array<engine::Vec3, 4> world = box->worldCorners();
  for (std::size_t i = 0; i < corners.size(); ++i) corners[i] = world[i];
  float adjust = 1;
  if (canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceCamera) {
    engine::GameObject* camera = canvas->worldCamera.get();
    engine::log("Camera------------" + (camera ? camera->name() : std::string("(无)")));
    // No layout size is passed, so the factor is 1 and the corners stay in screen pixels.
    adjust = CalculateNativeAdjustor(0, 0);
  }
  // Every kind of canvas is drawn over the screen, so the element's own corners are where it
  // shows, a canvas placed in the world included.
  cornersUI[0] = engine::RectTransform::worldToScreenPoint(corners[1]) * adjust;
  cornersUI[1] = engine::RectTransform::worldToScreenPoint(corners[3]) * adjust;
  cornersFound_ = true;
}

// The smaller ratio lets the whole layout fit: a 1920x1080 screen and a 960x720 layout give min(2,
// 1.5) = 1.5.
float MyZentriCallSDK::CalculateNativeAdjustor(float targetWidth, float targetHeight) {
  if (targetWidth <= 0 || targetHeight <= 0) return 1;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  return std::min(w / targetWidth, h / targetHeight);
}

namespace {

// The rectangle between the two stored corners: whole pixels, y measured from the top.
struct ScreenBox {
  float width, height, x, y;
};
// Corners (100, 700) and (400, 500) on a screen 1080 high give width 300, height 200, x 100 and y
// 1080 - 700 = 380. The size comes out the same in either corner order, but x and y are taken from
// c[0], which therefore has to be the top left.
ScreenBox screenBoxOf(const std::array<engine::Vec2, 2>& c) {
  return {whole(std::abs(c[0].x - c[1].x)), whole(std::abs(c[0].y - c[1].y)), whole(c[0].x),
          whole(static_cast<float>(engine::Screen::height()) - c[0].y)};
}

// Empty when the button has no image or the image has no sprite.
std::string pictureName(engine::GameObject& button) {
  auto* image = button.getComponent<engine::UIImage>();
  return image && image->sprite ? image->sprite->name : std::string();
}

}  // namespace

void MyZentriCallSDK::ShowNativeAd(MyAdID placement, engine::GameObject* icon,
                                   engine::GameObject* infoButton, const std::string& sceneName,
                                   bool showInfoButton, float alpha, float buttonAlpha,
                                   bool scaleInfoButton) {
  const std::string code = adCode(placement);
  UiPosToScreenPos(icon);
  if (!cornersFound_) {
    engine::log("fff 原生广告 " + code + " 没有可放的位置，不请求");
    return;
  }
  // Copied out now, because measuring the info button below overwrites cornersUI.
  const ScreenBox ad = screenBoxOf(cornersUI);
  PosJson pos;
  pos.width = ad.width;
  pos.height = ad.height;
  pos.x = ad.x;
  pos.y = ad.y;
  pos.alpha = alpha;
  pos.scene_name = sceneName;
  MyAdsManager::GetAdState(code);
  engine::log("info>>>>>>>>>>>>>>>>>>>" + pos.ToJson());
  if (showInfoButton && infoButton) {
    UiPosToScreenPos(infoButton);
    // A button that cannot be measured does not cancel the ad: control falls through to the
    // request without a button.
    if (cornersFound_) {
      const ScreenBox b = screenBoxOf(cornersUI);
      ButtonPosJson button;
      button.btn_width = b.width;
      button.btn_height = b.height;
      button.btn_x = b.x;
      button.btn_y = b.y;
      button.btn_alpha = buttonAlpha;
      button.btn_name = pictureName(*infoButton);
      button.btn_isscale = scaleInfoButton;
      engine::log("btn_info>>>>>>>>>>>>>>>>>>>" + button.ToJson());
      RequestNativeAd(placement, pos, &button);
      return;
    }
    engine::log("fff 原生广告 " + code + " 的详情按钮没有位置，只放广告");
  }
  RequestNativeAd(placement, pos);
}
