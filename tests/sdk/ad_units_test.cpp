// Ad units: availability, delays on the scheduler, close and reward actions, native ads.
#include <algorithm>

#include "sdk/ad_call_log.h"
#include "sdk/my_ad_base.h"
#include "sdk/sdk_services.h"
#include "sdk/timer_scheduler.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

// Collects dialog texts in a list instead of showing them, so a test can check what the player
// would have been told. shown() counts the show requests the plugin received for one code.
class AdUnits : public SdkTest {
 protected:
  AdUnits() {
    installPlugin();
    bridge();
    SdkServices::showDialog = [this](const std::string& text) { dialogs.push_back(text); };
  }
  int shown(const std::string& code) const { return plugin->count("QelCallIOS", code); }
  std::vector<std::string> dialogs;
};

// An ad is allowed when the text before the first comma is exactly "1" or "3". "1,30" passes,
// while "1 ,30" fails on its space, and "11" and "3.0" fail because the field is compared as text,
// not by prefix or as a number.
TEST_F(AdUnits, OnlyStatesOneAndThreeShow) {
  struct Case {
    std::string state;
    bool shows;
  };
  const Case cases[] = {{"1,30", true}, {"3", true},      {"0,30", false}, {"2", false},
                        {"", false},    {"1 ,30", false}, {"11", false},   {"3.0", false}};
  // Each case takes a fresh pair of ids, 160 with 60, then 161 with 61 and so on. A state is
  // cached per id, so a reused id would be judged by the previous case's answer.
  int id = 160;
  for (const Case& c : cases) {
    const std::string code = std::to_string(id);
    plugin->states[code] = c.state;
    plugin->states[std::to_string(id - 100)] = c.state;  // a video id 60..
    ads()->ShowInsertAd(id, 0);
    ads()->ShowAVideo(id - 100, [] {});
    EXPECT_EQ(shown(code), c.shows ? 1 : 0) << "'" << c.state << "'";
    EXPECT_EQ(shown(std::to_string(id - 100)), c.shows ? 1 : 0) << "'" << c.state << "'";
    ++id;
  }
  // Each refused video said so; refused interstitials are silent.
  EXPECT_EQ(dialogs, std::vector<std::string>(6, "暂无广告！"));
}

// The second request still shows although the plugin now answers "0": one query was sent, and its
// answer decides both.
TEST_F(AdUnits, StateIsAskedOncePerId) {
  plugin->states["121"] = "1";
  ads()->ShowInsertAd(121, 0);
  plugin->states["121"] = "0";  // the plugin changed its mind; the cache does not
  ads()->ShowInsertAd(121, 0);
  EXPECT_EQ(plugin->count("QelCallIOSBackString", "121"), 1);
  EXPECT_EQ(shown("121"), 2);
}

TEST_F(AdUnits, DelaysCountWholeSecondsOnTheScheduler) {
  struct Case {
    int id;
    float delay;
    double notYet, due;  // seconds after the request
  };
  // The fraction of a delay is dropped: 1.9 waits one second, so it is absent at 0.98 and there by
  // 1.04. A delay of 0.5 becomes zero whole seconds but still goes through the scheduler, so the
  // ad comes a frame later and not inside the call.
  const Case cases[] = {{118, 2.0f, 1.98, 2.04}, {119, 1.9f, 0.98, 1.04}, {120, 0.5f, 0, 0.02}};
  for (const Case& c : cases) {
    const std::string code = std::to_string(c.id);
    ads()->ShowInsertAd(c.id, c.delay);
    EXPECT_EQ(shown(code), 0) << code;
    if (c.notYet > 0) {
      stepSeconds(c.notYet);
      EXPECT_EQ(shown(code), 0) << code;
    }
    // Steps only the remainder, since the clock already stands at notYet: for id 118 that is 2.04
    // - 1.98 = 0.06 seconds.
    stepSeconds(c.due - c.notYet);
    EXPECT_EQ(shown(code), 1) << code;
  }
  ads()->ShowInsertAd(121, 0);
  EXPECT_EQ(shown("121"), 1);  // no delay: at once
}

TEST_F(AdUnits, InterstitialCloseRunsItsActionOncePerRequest) {
  int closes = 0;
  // The close message arrives while the two-second delay is still running, so the action has to be
  // registered when the ad is requested, not when it appears.
  ads()->ShowInsertAd(121, 2, [&] { ++closes; });
  FakePlugin::sendCallQel("121|0");
  FakePlugin::sendCallQel("121|0");
  e.step();
  EXPECT_EQ(closes, 1);
  ads()->ShowInsertAd(121, 2, [&] { ++closes; });
  // The id alone is enough; what follows the bar in "121|0" plays no part in finding the action.
  FakePlugin::sendCallQel("121");
  e.step();
  EXPECT_EQ(closes, 2);
}

TEST_F(AdUnits, RewardRunsOnceWhateverFollowsTheId) {
  int rewards = 0;
  ads()->ShowAVideo(50, [&] { ++rewards; });
  LogCapture logs;
  // All three messages are queued before a single step. The first uses up the reward, and the
  // other two find nothing waiting and are logged as repeats.
  for (const char* text : {"50|1", "50", "50|anything|else"}) FakePlugin::sendCallQel(text);
  e.step();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(logs.contains("重复的消息不再发放"));
  ads()->ShowAVideo(50, [&] { ++rewards; });  // a new request earns a new reward
  FakePlugin::sendCallQel("50");
  e.step();
  EXPECT_EQ(rewards, 2);
}

// Rewards wait by id. The second request for 50 shows its video but doesn't replace the waiting
// action, so the close of 50 grants "gun 1"; id 51 has its own entry and is unaffected.
TEST_F(AdUnits, ASecondVideoBeforeTheFirstCloseKeepsTheFirstReward) {
  std::vector<std::string> granted;
  ads()->ShowAVideo(50, [&] { granted.push_back("gun 1"); });
  ads()->ShowAVideo(50, [&] { granted.push_back("gun 2"); });
  ads()->ShowAVideo(51, [&] { granted.push_back("trial gun"); });
  EXPECT_EQ(shown("50"), 2);
  FakePlugin::sendCallQel("50");
  FakePlugin::sendCallQel("51");
  e.step();
  EXPECT_EQ(granted, (std::vector<std::string>{"gun 1", "trial gun"}));
}

TEST_F(AdUnits, RefusedVideoLeavesNothingWaiting) {
  plugin->states["52"] = "0";
  int rewards = 0;
  ads()->ShowAVideo(52, [&] { ++rewards; });
  // Checked before the message is sent: a reward left waiting by a refused video would be paid out
  // by a stray close.
  EXPECT_EQ(MyAdsManager::PendingVideoCount(), 0u);
  FakePlugin::sendCallQel("52");
  e.step();
  EXPECT_EQ(rewards, 0);
}

// Video rewards and interstitial closes are looked up separately, so a single message for a shared
// id has to run both. Stopping at the first match would lose the other action.
TEST_F(AdUnits, AnIdOfBothTheVideoAndTheInterstitialClosesBoth) {
  int reward = 0, close = 0;
  ads()->ShowAVideo(MyAdID::Video_60, [&] { ++reward; });
  ads()->ShowInsertAd(60, 0, [&] { ++close; });
  FakePlugin::sendCallQel("60");
  e.step();
  EXPECT_EQ(reward, 1);
  EXPECT_EQ(close, 1);
}

TEST_F(AdUnits, NativeUnitCloseSendsCloseNative) {
  auto unit = MyADBase::CreatAnAd("200", 0, nullptr, MyADType::NativeAd);
  unit->Close();
  // Closing a native unit sends the general code 906, not the unit's own "200".
  EXPECT_EQ(plugin->requests(), std::vector<std::string>{"906"});
}

TEST_F(AdUnits, NativeAdsShowOnlyOnStateOne) {
  PosJson pos{300, 120, 100, 180, 1, "GamePlay1"};
  ButtonPosJson info{40, 40, 360, 180, 0.5f, "info", true};
  plugin->states["200"] = "1";
  // State "3" is enough for interstitials and videos but not for a native ad, which needs "1".
  plugin->states["201"] = "3";
  plugin->states["202"] = "0";
  EXPECT_TRUE(ZentriCallSDK::RequestNativeAd(MyAdID::Native_200, pos, &info));
  EXPECT_FALSE(ZentriCallSDK::RequestNativeAd(MyAdID::Native_201, pos));
  EXPECT_FALSE(ZentriCallSDK::RequestNativeAd(MyAdID::Native_202, pos));
  ASSERT_EQ(plugin->requests(), std::vector<std::string>{"200"});
  // The plugin's call record also holds state queries, so the first show request has to be
  // searched for.
  const auto sent = std::find_if(plugin->calls.begin(), plugin->calls.end(),
                                 [](const auto& c) { return c.method == "QelCallIOS"; });
  const auto& args = sent->args;
  // The JSON is compared as exact text, so key order and the ".0" on whole floats are part of what
  // the plugin receives.
  EXPECT_EQ(
      args[1],
      R"({"width":300.0,"height":120.0,"x":100.0,"y":180.0,"alpha":1.0,"scene_name":"GamePlay1"})");
  EXPECT_EQ(args[2], R"({"btn_width":40.0,"btn_height":40.0,"btn_x":360.0,"btn_y":180.0,)"
                     R"("btn_alpha":0.5,"btn_name":"info","btn_isscale":true})");
}

TEST_F(AdUnits, ManagerRequestsKeepTheirOwnCodes) {
  ads()->OpenPrivacy();
  ads()->CloseNativeAd();
  ads()->ShowInsertVd(MyAdID::InsertAd_165, 0);
  EXPECT_EQ(plugin->requests(), (std::vector<std::string>{"911", "906", "165"}));
  // The log keeps the manager's method name, with an id only where one was passed, while the
  // plugin sees bare codes.
  EXPECT_EQ(sdk::adCallLog(),
            (std::vector<std::string>{"OpenPrivacy", "CloseNativeAd", "ShowInsertVd 165"}));
}

}  // namespace
}  // namespace test
