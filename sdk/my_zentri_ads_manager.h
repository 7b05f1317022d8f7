// The ad manager: every show request of the game goes through it.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "sdk/banner_type.h"

class MyZentriAdsManager : public engine::Component {
 public:
  // Created on first access as a named object that survives scene loads.
  static MyZentriAdsManager* Instance();

  // Requests interstitial `id` after `delay` seconds; onClose runs when it closes.
  void ShowInsertAd(int id, float delay, std::function<void()> onClose = nullptr);
  void ShowBanner(BannerType position);
  void CloseBanner();

  void onDestroy() override;
  static void resetStatics() { instance = nullptr; }

 private:
  static MyZentriAdsManager* instance;
};
