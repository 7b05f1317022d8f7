// The game's ad manager: every show request of the game goes through it.
#pragma once

#include <functional>

#include "sdk/my_ads_manager.h"

class MyZentriAdsManager : public MyAdsManager {
 public:
  // Created on first access as an object named "MyAdsManager" that survives scene loads.
  static MyZentriAdsManager* Instance();

  void ShowInsertAd(MyAdID placement, float delay, std::function<void()> onClose) override;
  void ShowAVideo(MyAdID placement, std::function<void()> reward) override;
  void ShowInsertVd(MyAdID placement, float delay) override;
  void ShowBanner(BannerType position) override;
  void ChangeBannerState() override;
  void CloseBanner() override;
  void StartFiftyAdShow() override;
  void OpenPrivacy() override;
  void CloseNativeAd() override;
  void InitAPPConfig(const std::string& appId, const std::string& channelId, int logoHeight,
                     int logoWidth, PictureArrived onLogo, PictureArrived onAgePicture) override;
  void update() override;

  // Placements given as plain numbers (the battle HUD writes ShowInsertAd(121, 2)).
  void ShowInsertAd(int placement, float delay, std::function<void()> onClose = nullptr) {
    ShowInsertAd(static_cast<MyAdID>(placement), delay, std::move(onClose));
  }
  void ShowAVideo(int placement, std::function<void()> reward) {
    ShowAVideo(static_cast<MyAdID>(placement), std::move(reward));
  }
  void ShowInsertVd(int placement, float delay) {
    ShowInsertVd(static_cast<MyAdID>(placement), delay);
  }

  static void resetStatics();
};
