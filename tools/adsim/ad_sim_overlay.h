// Draws the desktop ad plugin's ads over the game and passes a person's taps back to it.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/draw_list_2d.h"

namespace adsim {

class AdSimPlugin;
struct ScreenAd;

// On a scene object that survives scene loads; draws above every other GUI.
class AdSimOverlay : public engine::Component {
 public:
  static constexpr int kDepth = -1000;  // lower draws on top

  std::weak_ptr<AdSimPlugin> plugin;

  void update() override;  // counts the ad down in unscaled time (ads stop game time)
  void onGUI() override;

  // Where a full-screen ad's card and its close button are on the current screen.
  static engine::Rect cardRect();
  static engine::Rect closeRect(const ScreenAd& ad);

 private:
  void drawScreenAd(AdSimPlugin& p);
  void drawBanner(AdSimPlugin& p);
  void drawNatives(AdSimPlugin& p);
};

}  // namespace adsim
