/*
 * Runs each configuration test on a clean set of SDK statics, with its own store, a scripted
 * plugin and, on request, a loopback HTTPS server. A test starts the server, triggers a transfer,
 * and calls finishTransfers() before it checks anything. The destructor ends the network work
 * before the state it uses goes away.
 */
#include "tests/sdk_config/sdk_config_fixture.h"

#include <unistd.h>

#include "adplacements/about_company_name.h"
#include "platform/bridge/bridge_module.h"
#include "platform/bridge/plugin_messages.h"
#include "platform/bridge/plugin_registry.h"
#include "platform/net/http_client.h"
#include "platform/net/net_settings.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/ad_call_log.h"
#include "sdk/ad_config_download.h"
#include "sdk/base_ads_shown.h"
#include "sdk/report_manager.h"
#include "sdk/sdk_services.h"
#include "sdk/timer_scheduler.h"
#include "sdk/zentri_call_sdk.h"

namespace test {
namespace {

// Called before and after each test, since statics outlive the fixture and would carry over within
// one test process.
void resetAll() {
  ZentriCallSDK::resetStatics();
  MyZentriAdsManager::resetStatics();
  BaseAdsShown::resetStatics();
  SdkServices::resetStatics();
  ReportManager::resetStatics();
  AdConfigDownload::resetForTests();
  engine::net::NetSettings::reset();
  AboutCompanyName::isOpen = false;
  sdk::adCallLog().clear();
  engine::PluginRegistry::clear();
  engine::PluginMessages::clear();
  TimerScheduler::SetClock(nullptr);
  TimerScheduler::Reset();
}

}  // namespace

SdkConfigTest::SdkConfigTest() {
  resetAll();
  engine::PlayerPrefs::setStore(&store);
  engine::PluginRegistry::add(ZentriCallSDK::kPluginClassName, plugin);
  e.addModule(std::make_unique<engine::BridgeModule>());
  e.registerScene("Empty", [](engine::Scene&) {});
  e.loadSceneNow("Empty");
}

// Held replies are released first, or the wait could run to its limit. The server stops only after
// the client is idle, and the store is detached before it is destroyed as a member.
SdkConfigTest::~SdkConfigTest() {
  if (server) server->release();
  engine::net::HttpClient::waitIdle(10);
  if (server) server->stop();
  engine::PlayerPrefs::setStore(nullptr);
  resetAll();
  if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

void SdkConfigTest::stepSeconds(double seconds) {
  e.step(static_cast<int>(seconds / e.frameDelta() + 0.5));
}

// The wait covers only transfers already begun; the two frames then let the engine act on their
// results.
void SdkConfigTest::finishTransfers() {
  ASSERT_TRUE(engine::net::HttpClient::waitIdle(10));
  e.step(2);
}

// Made on first use and named after process and test, so parallel runs do not share a folder.
const std::filesystem::path& SdkConfigTest::tempDir() {
  if (dir_.empty()) {
    dir_ = std::filesystem::temp_directory_path() /
           ("sdk_config_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  return dir_;
}

// Port 0 lets the system pick a free port, so the address is known only after the start. The
// server's certificate becomes the client's CA file, without which HTTPS requests to it fail.
std::string SdkConfigTest::startServer() {
  if (!server) server = std::make_unique<configserver::ConfigServer>(R"({"ADList":[]})");
  std::string error;
  EXPECT_GT(server->start("127.0.0.1", 0, &error), 0) << error;
  const std::string ca = (tempDir() / "ca.pem").string();
  EXPECT_TRUE(server->writeCertificate(ca));
  engine::net::NetSettings::setCaFile(ca);
  return server->url();
}

}  // namespace test
