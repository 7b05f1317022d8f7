#include "adplacements/banner_band.h"

#include "platform/core/screen.h"
#include "sdk/zentri_call_sdk.h"

namespace placements {

const std::vector<engine::Rect>& bannerBands() {
  static std::vector<engine::Rect> bands = [] {
    std::vector<engine::Rect> v;
    v.reserve(2);  // refilled every frame without allocating
    return v;
  }();
  bands.clear();
  // m_BannerOpened true: banners off. Without a plugin no banner ever shows.
  if (ZentriCallSDK::m_BannerOpened || !ZentriCallSDK::QelPlugin) return bands;
  // Shares of the screen, not whole pixels, so a layout kept clear of them scales evenly.
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float bw = w * kBannerBandWidth;
  const float bh = h * kBannerBandHeight;
  const float x = (w - bw) / 2;
  const BannerType where = ZentriCallSDK::m_BannerState;
  if (where != BannerType::Top) bands.push_back({x, 0, bw, bh});
  if (where != BannerType::Bottom) bands.push_back({x, h - bh, bw, bh});
  return bands;
}

}  // namespace placements
