// Where the plugin's banner lies on screen while the game has banners on, so screens can keep
// their own read-outs clear of it.
#pragma once

#include <vector>

#include "platform/render/draw_list_2d.h"

namespace placements {

// A phone banner sits centred on the bottom (or top) edge; this band holds it with a margin:
// this share of the screen's width and height.
inline constexpr float kBannerBandWidth = 0.62f;
inline constexpr float kBannerBandHeight = 0.12f;

// The band of each banner wanted now, in pixels from the bottom left: none while banners are
// off or without a plugin, else the bottom one, the top one, or both. The same vector each
// call, refilled in place.
const std::vector<engine::Rect>& bannerBands();

}  // namespace placements
