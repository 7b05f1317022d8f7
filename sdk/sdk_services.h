// What the reporting and channel layer lends the ad core; unset hooks only log.
#pragma once

#include <functional>
#include <string>

#include "platform/render/texture.h"
#include "sdk/app_config.h"

using PictureArrived = std::function<void(engine::TexturePtr)>;

struct SdkServices {
  // The short message dialog ("暂无广告！" when a reward video is not available).
  static std::function<void(const std::string& text)> showDialog;
  // Starts the channel information with the plugin's settings, logo size and callbacks.
  static std::function<void(const AppConfig&, int logoHeight, int logoWidth, PictureArrived onLogo,
                            PictureArrived onAgePicture)>
      startChannelInfo;
  // The timed usage reports, run every frame by the ad manager; started by the game.
  static std::function<void()> repeatReportData;
  static std::function<void()> startRepeatReportData;

  static void ShowDialog(const std::string& text);
  static void resetStatics();
};
