#include "sdk/my_zentri_ads_manager.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "sdk/ad_call_log.h"

MyZentriAdsManager* MyZentriAdsManager::instance = nullptr;

MyZentriAdsManager* MyZentriAdsManager::Instance() {
  if (instance) return instance;
  engine::GameObject* go = engine::createObject("MyAdsManager");
  if (!go) return nullptr;
  instance = go->addComponent<MyZentriAdsManager>();
  engine::dontDestroyOnLoad(go);
  return instance;
}

void MyZentriAdsManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void MyZentriAdsManager::ShowInsertAd(int id, float delay, std::function<void()> onClose) {
  sdk::recordAdCall("ShowInsertAd " + std::to_string(id));
  (void)delay;
  // No plugin answers, so no close ever arrives.
  (void)onClose;
}

void MyZentriAdsManager::ShowBanner(BannerType position) {
  sdk::recordAdCall("ShowBanner " + std::to_string(static_cast<int>(position)));
}

void MyZentriAdsManager::CloseBanner() {
  sdk::recordAdCall("CloseBanner");
}
