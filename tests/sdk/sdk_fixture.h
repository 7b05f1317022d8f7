// An engine on the virtual clock with the bridge, the ad manager and a scripted plugin.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "sdk/my_zentri_ads_manager.h"
#include "sdk/zentri_call_sdk.h"
#include "tests/sdk/fake_plugin.h"

namespace test {

class SdkTest : public ::testing::Test {
 protected:
  SdkTest();
  ~SdkTest() override;

  // Runs frames for that many seconds of the virtual clock.
  void stepSeconds(double seconds);
  // Registers the scripted plugin (tests of a phone without it leave it out).
  void installPlugin();
  ZentriCallSDK* bridge() { return ZentriCallSDK::Get(); }
  MyZentriAdsManager* ads() { return MyZentriAdsManager::Instance(); }

  std::shared_ptr<FakePlugin> plugin = std::make_shared<FakePlugin>();
  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{0.02, false}};
};

}  // namespace test
