// The game's bridge to the ad plugin: the start-up sequence with the first ads, the rating
// callback, and native ads placed over a picture of the game's screens.
#pragma once

#include <string>

#include "sdk/zentri_call_sdk.h"

class MyZentriCallSDK : public ZentriCallSDK {
 public:
  // The bridge; on first access an object "ZentriCallSDK" with this component. Null when no
  // engine runs, or when a plain bridge was made before the game's kind was set up.
  static MyZentriCallSDK* Instance();
  // Makes every bridge created from now on one of these (the SDK creates it on first use).
  static void UseGameBridge();

  void InitSDK() override;
  void InitSucced() override;
  void SDKCallQel(const std::string& text) override;
  void SDKCallQelNew(const std::string& text) override;

  // Places the native ad over `icon` (and its info button over `infoButton`) and asks for it
  // when the placement's state is "1".
  void ShowNativeAd(MyAdID placement, engine::GameObject* icon, engine::GameObject* infoButton,
                    const std::string& sceneName, bool showInfoButton, float alpha,
                    float buttonAlpha, bool scaleInfoButton) override;
  // Stores the element's top-left and bottom-right screen corners in cornersUI (pixels from
  // the bottom left), or clears cornersFound() when it has no place on screen.
  void UiPosToScreenPos(engine::GameObject* icon) override;
  // Screen pixels per pixel of a layout made for that size; 1 without one (0 x 0).
  float CalculateNativeAdjustor(float targetWidth, float targetHeight) override;

  // Whether the last UiPosToScreenPos found the element's corners.
  bool cornersFound() const { return cornersFound_; }

 private:
  bool cornersFound_ = false;
};
