#include "sdk/base_ads_shown.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/gui.h"
#include "sdk/ad_state_text.h"
#include "sdk/my_ads_manager.h"
#include "sdk/zentri_call_sdk.h"

BaseAdsShown* BaseAdsShown::Instance = nullptr;

namespace {

engine::TexturePtr card(std::uint32_t rgba) {
  return std::make_shared<engine::Texture>(4, 4, rgba);
}

// A whole number of a configured field; `fallback` when empty, zero or not a number.
float percentOr(const std::string& text, float fallback) {
  // Fractions count as well: "62.5" gives 62.5, while "0" gives the fallback.
  std::optional<float> v = sdk::parseDecimal(text);
  return v && *v != 0 ? *v : fallback;
}

}  // namespace

void BaseAdsShown::awake() {
  if (Instance && Instance != this) {
    engine::destroy(&gameObject());
    return;
  }
  Instance = this;
  engine::dontDestroyOnLoad(&gameObject());
}

void BaseAdsShown::start() {
  if (!m_ImageInsertAd) m_ImageInsertAd = card(0x3A6EA5FFu);
  if (!m_ImageVideoAd) m_ImageVideoAd = card(0x7A3AA5FFu);
  if (!m_ImageBannerAd) m_ImageBannerAd = card(0x2E8B57FFu);
  if (!m_ImageNativeAd) m_ImageNativeAd = card(0xB8860BFFu);
  if (!m_ImageCloseAd) m_ImageCloseAd = card(0xC0392BFFu);
  if (!m_ImageSkipAd) m_ImageSkipAd = card(0x555555FFu);
  if (!m_ImageNativeInfo) m_ImageNativeInfo = card(0xDDDDDDFFu);
  m_Bannerlist.push_back(m_ImageInsertAd);
}

void BaseAdsShown::onDestroy() {
  // A duplicate destroyed by awake also gets here; the check keeps it from clearing the survivor's
  // pointer.
  if (Instance == this) Instance = nullptr;
}

engine::Rect BaseAdsShown::unitRect(const MyADBase& unit) {
  return {static_cast<float>(unit.m_Ad_X), static_cast<float>(unit.m_Ad_Y),
          static_cast<float>(unit.m_AdWidth), static_cast<float>(unit.m_AdHeight)};
}

bool BaseAdsShown::drawCard(const engine::Rect& rect, const engine::TexturePtr& picture,
                            const engine::Rect& closeRect, const engine::TexturePtr& closePicture) {
  if (picture) engine::GUI::drawTexture(rect, picture);
  return closePicture ? engine::GUI::button(closeRect, closePicture)
                      : engine::GUI::button(closeRect, "X");
}

void BaseAdsShown::onGUI() {
  if (!ZentriCallSDK::bZentriEDITOR) return;
  // depth is a static of GUI, so it is put back at the end for whatever draws next.
  const int savedDepth = engine::GUI::depth;
  engine::GUI::depth = kDepth;
  if (m_bInsertAdShow &&
      drawCard(m_InsertAdRect, m_ImageInsertAd, m_CloseInsertRect, m_ImageCloseAd)) {
    // The local shared_ptr keeps the unit alive through Close even if the call replaces
    // m_CurInsertAd. The flag is not cleared here; that is HideAInsertAd's part.
    if (auto unit = m_CurInsertAd) unit->Close();
  }
  if (m_bVideoShow && drawCard(m_VideoAdRect, m_ImageVideoAd, m_CloseVideoRect, m_ImageCloseAd)) {
    if (auto unit = m_CurVideo) unit->Close();
  }
  if (m_bNativeAdShow) {
    if (bInfoShow && m_ImageNativeInfo) engine::GUI::drawTexture(m_InfoRect, m_ImageNativeInfo);
    if (drawCard(m_NativeAdRect, m_ImageNativeAd, m_CloseNativeRect, m_ImageCloseAd)) {
      if (auto unit = m_CurNativeAd) unit->Close();
    }
  }
  if (m_bBannerShow && !ZentriCallSDK::m_BannerOpened &&
      drawCard(m_BannerRect, currentBanner, m_CloseBannerIndex, m_ImageCloseAd)) {
    HideABanner();
  }
  engine::GUI::depth = savedDepth;
}

void BaseAdsShown::ShowAInsertAd(std::shared_ptr<MyADBase> unit) {
  if (!unit) return;
  m_bInsertAdShow = true;
  // The rectangles are worked out before the move below empties unit.
  m_InsertAdRect = unitRect(*unit);
  const float box = MyAdsManager::boxSide;
  // With boxSide 60 the button is 20 square, 432 to the right of and 18 below the card's top left
  // corner.
  m_CloseInsertRect = {m_InsertAdRect.x + 7.2f * box, m_InsertAdRect.y + 0.3f * box, box / 3,
                       box / 3};
  m_CurInsertAd = std::move(unit);
}

void BaseAdsShown::HideAInsertAd() {
  // m_CurInsertAd is kept, so the unit stays owned until the next ShowAInsertAd replaces it.
  m_bInsertAdShow = false;
}

void BaseAdsShown::ShowAVideo(std::shared_ptr<MyADBase> unit) {
  if (!unit) return;
  m_bVideoShow = true;
  m_VideoAdRect = unitRect(*unit);
  const float box = MyAdsManager::boxSide;
  m_CloseVideoRect = {m_VideoAdRect.x + 7.2f * box, m_VideoAdRect.y + 0.3f * box, box / 3, box / 3};
  m_CurVideo = std::move(unit);
}

void BaseAdsShown::HideAVideo() {
  m_bVideoShow = false;
}

void BaseAdsShown::ShowABanner() {
  MyAdsManager* manager = MyAdsManager::Instance;
  const bool configured = manager && manager->m_CurAdCfg;
  engine::log(engine::str("展示banner-------------", configured ? "已加载配置" : "无配置"));
  // The empty-list test also guards the modulo below against division by zero.
  if (!configured || m_Bannerlist.empty()) return;
  // The index moves on before use: with three pictures the first banner shows number 1, then 2,
  // then 0.
  m_BannerImageIndex = (m_BannerImageIndex + 1) % static_cast<int>(m_Bannerlist.size());
  m_bBannerShow = true;
  currentBanner = m_Bannerlist[static_cast<std::size_t>(m_BannerImageIndex)];
  const bool top = ZentriCallSDK::m_BannerState == BannerType::Top;
  const ADItem* item = manager->GetAdConfigByID(top ? 104 : 126);
  if (!item) {
    engine::logError(top ? "后台广告未配置上banner,请先配置广告"
                         : "后台广告未配置下banner,请先配置广告");
    return;
  }
  const float sw = static_cast<float>(engine::Screen::width());
  const float sh = static_cast<float>(engine::Screen::height());
  const float w = percentOr(item->BWP, 60) / 100.0f * sw;
  const float h = percentOr(item->BHP, 15) / 100.0f * sh;
  // BSP is a distance in pixels from the chosen edge, unlike the percentages above.
  const float edge = sdk::parseDecimal(item->BSP).value_or(0);
  // On a 1920 x 1080 screen with all three fields empty, w is 1152, h is 162 and a bottom banner
  // starts at y = 918.
  const float y = top ? edge : sh - edge - h;
  m_BannerRect = {(sw - w) / 2, y, w, h};
  const float box = MyAdsManager::boxSide;
  m_CloseBannerIndex = {m_BannerRect.x + w - box * 0.25f - box * 0.05f, y + box * 0.05f,
                        box * 0.25f, box * 0.25f};
}

void BaseAdsShown::HideABanner() {
  m_bBannerShow = false;
}

void BaseAdsShown::ShowANativeAd(std::shared_ptr<MyADBase> unit, const engine::Rect& infoRect,
                                 bool showInfo) {
  engine::logError("------------ShowANativeAd");
  if (!unit) return;
  m_bNativeAdShow = true;
  m_NativeAdRect = unitRect(*unit);
  const float box = MyAdsManager::boxSide;
  // Measured from the right edge, so it follows the card's width: with boxSide 60 it starts 24
  // left of that edge and is 20 wide, leaving 4 free.
  m_CloseNativeRect = {m_NativeAdRect.x + m_NativeAdRect.width - 0.4f * box,
                       m_NativeAdRect.y + 0.2f * box, box / 3, box / 3};
  m_InfoRect = infoRect;
  bInfoShow = showInfo;
  m_CurNativeAd = std::move(unit);
}

void BaseAdsShown::HideANativeAd() {
  m_bNativeAdShow = false;
}
