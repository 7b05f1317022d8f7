// An engine on the virtual clock with the scripted plugin and, for the download tests, the
// loopback configuration server with its certificate trusted.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "sdk/my_zentri_ads_manager.h"
#include "tests/sdk_config/scripted_plugin.h"
#include "tools/configserver/config_server.h"

namespace test {

class SdkConfigTest : public ::testing::Test {
 protected:
  SdkConfigTest();
  ~SdkConfigTest() override;

  void stepSeconds(double seconds);
  MyZentriAdsManager* ads() { return MyZentriAdsManager::Instance(); }
  // Runs frames until every transfer is in and its routine has run.
  void finishTransfers();
  // Starts the loopback server and trusts its certificate; the server's /sdk/yyds address.
  std::string startServer();
  // A fresh folder of this test, removed afterwards.
  const std::filesystem::path& tempDir();

  std::shared_ptr<ScriptedPlugin> plugin = std::make_shared<ScriptedPlugin>();
  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{0.02, false}};
  std::unique_ptr<configserver::ConfigServer> server;

 private:
  std::filesystem::path dir_;
};

}  // namespace test
