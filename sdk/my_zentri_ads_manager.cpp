/*
 * Finds or creates the one ad manager and hands each request on to the base class MyAdsManager.
 * The instance is kept in the base's static MyAdsManager::Instance, so once Instance() has run,
 * code reading that slot gets the same object. Calls with plain int placements are cast in the
 * header and then arrive at the overrides here. StartFiftyAdShow adds one step after the base
 * call, on the ZentriCallSDK bridge.
 */
#include "sdk/my_zentri_ads_manager.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "sdk/zentri_call_sdk.h"

// The cast gives null for an empty slot and also for a manager of another type. In both cases a
// new object is made and takes over the slot; a manager that was there before is not destroyed
// here. The result is null when the object cannot be created, so callers have to check it.
MyZentriAdsManager* MyZentriAdsManager::Instance() {
  if (auto* existing = dynamic_cast<MyZentriAdsManager*>(MyAdsManager::Instance)) return existing;
  engine::GameObject* go = engine::createObject("MyAdsManager");
  if (!go) return nullptr;
  auto* manager = go->addComponent<MyZentriAdsManager>();
  MyAdsManager::Instance = manager;
  engine::dontDestroyOnLoad(go);
  return manager;
}

void MyZentriAdsManager::resetStatics() {
  MyAdsManager::resetStatics();
}

void MyZentriAdsManager::ShowInsertAd(MyAdID placement, float delay,
                                      std::function<void()> onClose) {
  MyAdsManager::ShowInsertAd(placement, delay, std::move(onClose));
}
void MyZentriAdsManager::ShowAVideo(MyAdID placement, std::function<void()> reward) {
  MyAdsManager::ShowAVideo(placement, std::move(reward));
}
void MyZentriAdsManager::ShowInsertVd(MyAdID placement, float delay) {
  MyAdsManager::ShowInsertVd(placement, delay);
}
void MyZentriAdsManager::ShowBanner(BannerType position) {
  MyAdsManager::ShowBanner(position);
}
void MyZentriAdsManager::ChangeBannerState() {
  MyAdsManager::ChangeBannerState();
}
void MyZentriAdsManager::CloseBanner() {
  MyAdsManager::CloseBanner();
}
void MyZentriAdsManager::StartFiftyAdShow() {
  MyAdsManager::StartFiftyAdShow();
  // The same switch the base just cleared, as the game's own manager always did.
  if (ZentriCallSDK* bridge = ZentriCallSDK::Get()) bridge->m_FiftyAd = false;
}
void MyZentriAdsManager::OpenPrivacy() {
  MyAdsManager::OpenPrivacy();
}
void MyZentriAdsManager::CloseNativeAd() {
  MyAdsManager::CloseNativeAd();
}
void MyZentriAdsManager::InitAPPConfig(const std::string& appId, const std::string& channelId,
                                       int logoHeight, int logoWidth, PictureArrived onLogo,
                                       PictureArrived onAgePicture) {
  MyAdsManager::InitAPPConfig(appId, channelId, logoHeight, logoWidth, std::move(onLogo),
                              std::move(onAgePicture));
}
void MyZentriAdsManager::update() {
  MyAdsManager::update();
}
