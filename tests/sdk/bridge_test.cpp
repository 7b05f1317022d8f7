// Requests, queries and messages through the bridge, with and without the plugin.
#include <thread>

#include "platform/bridge/plugin_messages.h"
#include "platform/bridge/plugin_registry.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

using Args = std::vector<std::string>;

// No plugin is installed here, so each call has to fall back on its own: a request only logs, a
// state query answers the single entry "0", and the id array comes back empty.
TEST_F(SdkTest, WithoutThePluginEveryCallOnlyLogs) {
  LogCapture logs;
  ZentriCallSDK::QelCallSDK("104");
  EXPECT_TRUE(logs.contains("not find java classcom.velquin.sdk.QelPlugin"));
  EXPECT_EQ(ZentriCallSDK::QelCallSDKReturnString("301"), Args{"0"});
  ZentriCallSDK::SendQueryStateID("104", [](const MySDKCLL::Data&) {});
  ZentriCallSDK::QelCallSDKGameProgress("GS_1_TimerStep0_定时上报_0");
  EXPECT_EQ(ZentriCallSDK::QelCallIOSBackAppIdCpIdArray(), Args{});
  const std::string channel = ZentriCallSDK::QelCallIOSBackAppIdCpId();
  for (const char* key : {"\"CPID\"", "\"APPID\"", "\"OAID\""}) {
    EXPECT_NE(channel.find(key), std::string::npos) << channel;
  }
}

// The code comes first, followed by two slots. Missing arguments are filled with "strNull", and a
// third argument empties both slots instead of being cut off, so {"a", "b", "c"} sends "strNull"
// twice.
TEST_F(SdkTest, ArgumentsArePackedIntoTwoSlots) {
  installPlugin();
  struct Case {
    Args given;
    Args sent;
  };
  const Case cases[] = {
      {{}, {"200", "strNull", "strNull"}},
      {{"a"}, {"200", "a", "strNull"}},
      {{"a", "b"}, {"200", "a", "b"}},
      {{"a", "b", "c"}, {"200", "strNull", "strNull"}},
  };
  for (const Case& c : cases) {
    // Calls pile up in the fake, so without this the size check below would see 4 in the second
    // case.
    plugin->clearCalls();
    ZentriCallSDK::QelCallSDK("200", c.given);
    ZentriCallSDK::QelCallSDKReturnString("200", c.given);
    ASSERT_EQ(plugin->calls.size(), 2u);
    EXPECT_EQ(plugin->calls[0].method, "QelCallIOS");
    EXPECT_EQ(plugin->calls[0].args, c.sent);
    EXPECT_EQ(plugin->calls[1].method, "QelCallIOSBackString");
    EXPECT_EQ(plugin->calls[1].args, c.sent);
  }
}

TEST_F(SdkTest, QueryAnswersAreSplitAtCommas) {
  installPlugin();
  plugin->states["104"] = "1,45,x";
  plugin->states["105"] = "";
  EXPECT_EQ(ZentriCallSDK::QelCallSDKReturnString("104"), (Args{"1", "45", "x"}));
  // An empty answer splits into one empty string, not into an empty list, so code that reads the
  // first entry still finds one.
  EXPECT_EQ(ZentriCallSDK::QelCallSDKReturnString("105"), Args{""});
}

TEST_F(SdkTest, AFailingPluginLogsAndAnswersNotAvailable) {
  installPlugin();
  // Failure is matched on the method name alone, so each code sent through these methods fails.
  // Code 121 would otherwise answer the default "1,30"; here the failed call has to turn into "0".
  plugin->failing = {"QelCallIOS",
                     "QelCallIOSBackString",
                     "getAndRe",
                     "QelCallIOSBackAppIdCpId",
                     "QelCallIOSBackAppIdCpIdArray",
                     "getGameProgress"};
  LogCapture logs;
  ZentriCallSDK::QelCallSDK("104");
  EXPECT_TRUE(logs.contains("not find func"));
  EXPECT_EQ(ZentriCallSDK::QelCallSDKReturnString("121"), Args{"0"});
  ZentriCallSDK::SendQueryStateID("104", [](const MySDKCLL::Data&) {});
  EXPECT_TRUE(logs.contains("发送查询状态id 出错"));
  EXPECT_NE(ZentriCallSDK::QelCallIOSBackAppIdCpId().find("APPID"), std::string::npos);
  EXPECT_TRUE(ZentriCallSDK::QelCallIOSBackAppIdCpIdArray().empty());
}

TEST_F(SdkTest, LoadingRequestIsRemembered) {
  bridge();
  ZentriCallSDK::QelCallSDK("112");
  // Request 112 leaves the flag alone and 113 sets it. With no plugin installed, the flag has to
  // come from the bridge itself and not from an answer.
  EXPECT_FALSE(bridge()->loadingDoing);
  ZentriCallSDK::QelCallSDK("113");
  EXPECT_TRUE(bridge()->loadingDoing);
}

TEST_F(SdkTest, MessagesFromAnyThreadArriveOnTheMainThreadByName) {
  installPlugin();
  bridge();
  int rewards = 0;
  ads()->ShowAVideo(MyAdID::Video_50, [&] { ++rewards; });
  std::thread worker([] { FakePlugin::sendCallQel("50|1"); });
  // Joining first makes sure the message is already queued when the counter is read, so a 0 cannot
  // just mean that the worker was late.
  worker.join();
  EXPECT_EQ(rewards, 0);  // queued, not run on the worker
  e.step();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(engine::PluginMessages::pending(), 0u);
}

TEST_F(SdkTest, BridgeAndManagerSurviveSceneLoads) {
  installPlugin();
  ZentriCallSDK* first = bridge();
  MyZentriAdsManager* manager = ads();
  e.registerScene("Other", [](engine::Scene&) {});
  e.loadScene("Other");
  e.step();
  EXPECT_EQ(e.activeScene().name(), "Other");
  EXPECT_EQ(bridge(), first);
  EXPECT_EQ(ads(), manager);
  // Plugin messages are addressed to this object name, so the lookup must still lead to the same
  // object after the scene change.
  EXPECT_EQ(e.find("ZentriCallSDK"), &first->gameObject());
  int rewards = 0;
  ads()->ShowAVideo(50, [&] { ++rewards; });
  // There is no "|" part this time: the bare id is enough to earn the reward.
  FakePlugin::sendCallQel("50");
  e.step();
  EXPECT_EQ(rewards, 1);
}

TEST_F(SdkTest, AMessageForAMissingObjectIsDroppedWithALine) {
  LogCapture logs;
  engine::PluginMessages::post({"NoSuchObject", "SDKCallQel", "50"});
  e.step();
  EXPECT_TRUE(logs.contains("NoSuchObject"));
  EXPECT_EQ(engine::PluginMessages::pending(), 0u);
}

TEST_F(SdkTest, StateQueryAnswerReachesItsCallbackOnce) {
  installPlugin();
  bridge();
  // The fake would answer each query at once by itself; with that switched off, the two answers
  // posted below are the only ones.
  plugin->answerQueries = false;
  std::vector<std::string> got;
  ZentriCallSDK::SendQueryStateID("104", [&](const MySDKCLL::Data&) { got.push_back("old"); });
  // A newer query for the same id replaces the older callback.
  ZentriCallSDK::SendQueryStateID(
      "104", [&](const MySDKCLL::Data& d) { got.push_back(d.state + "/" + d.timeInterval); });
  FakePlugin::sendState(FakePlugin::stateJson("104", "1", "20"));
  FakePlugin::sendState(FakePlugin::stateJson("104", "1", "20"));
  LogCapture logs;
  e.step();
  EXPECT_EQ(got, Args{"1/20"});
  EXPECT_TRUE(logs.contains("异步查询状态 出错"));  // the second answer had nobody waiting
  EXPECT_EQ(bridge()->dataMessage.id, "104");
}

}  // namespace
}  // namespace test
