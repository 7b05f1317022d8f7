/*
 * Gives a test a fresh engine over SDK state that lives in statics. The constructor clears what an
 * earlier test left before it attaches the store and loads an empty scene. The destructor detaches
 * the store first, because it is a member and dies with the fixture.
 */
#include "tests/sdk/sdk_fixture.h"

#include "platform/bridge/bridge_module.h"
#include "platform/bridge/plugin_messages.h"
#include "platform/bridge/plugin_registry.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/ad_call_log.h"
#include "sdk/base_ads_shown.h"
#include "sdk/sdk_services.h"
#include "sdk/timer_scheduler.h"

namespace test {

SdkTest::SdkTest() {
  ZentriCallSDK::resetStatics();
  MyZentriAdsManager::resetStatics();
  BaseAdsShown::resetStatics();
  SdkServices::resetStatics();
  sdk::adCallLog().clear();
  engine::PluginRegistry::clear();
  engine::PluginMessages::clear();
  TimerScheduler::SetClock(nullptr);
  TimerScheduler::Reset();
  engine::PlayerPrefs::setStore(&store);
  e.addModule(std::make_unique<engine::BridgeModule>());
  e.registerScene("Empty", [](engine::Scene&) {});
  e.loadSceneNow("Empty");
}

SdkTest::~SdkTest() {
  engine::PlayerPrefs::setStore(nullptr);
  engine::PluginRegistry::clear();
  engine::PluginMessages::clear();
  TimerScheduler::Reset();
  SdkServices::resetStatics();
}

void SdkTest::installPlugin() {
  engine::PluginRegistry::add(ZentriCallSDK::kPluginClassName, plugin);
}

// Adding 0.5 rounds to the nearest frame instead of cutting off: at 0.02 s a frame, 1.1 s is 55
// frames.
void SdkTest::stepSeconds(double seconds) {
  e.step(static_cast<int>(seconds / e.frameDelta() + 0.5));
}

}  // namespace test
