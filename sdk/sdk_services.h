// What the reporting and channel layer lends the ad core: the message dialog and the channel
// information, each replaceable by a hook (tests).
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

  // The hook when set; otherwise DialogMgr and ChannelManager.
  static void ShowDialog(const std::string& text);
  static void StartChannelInfo(const AppConfig& settings, int logoHeight, int logoWidth,
                               PictureArrived onLogo, PictureArrived onAgePicture);
  static void resetStatics();
};
