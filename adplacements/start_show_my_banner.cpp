/*
 * Asks the ads manager for the bottom banner at start and closes it on disable, skipping either
 * call without a manager.
 */
#include "adplacements/start_show_my_banner.h"

#include "platform/core/log.h"
#include "sdk/my_zentri_ads_manager.h"

void startShowMyBanner::start() {
  engine::log("fff 开始游戏");
  engine::log("fff 开始游戏 Banner");
  if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) ads->ShowBanner(BannerType::Bottom);
}

void startShowMyBanner::onDisable() {
  if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) ads->CloseBanner();
}
