// The start handshake, the game's first ads after it, and the development shortcut.
#include "platform/input/input.h"
#include "platform/input/input_module.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/player_prefs_ids.h"
#include "sdk/sdk_services.h"
#include "sdk/timer_scheduler.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

using Seq = std::vector<std::string>;

// What the game's own bridge adds after the handshake: the first interstitial after 1 s and the
// periodic interstitial.
class GameBridge : public ZentriCallSDK {
 public:
  // The base runs first, so its own steps come before the game's ads. Both ads are asked for after
  // a failed start as well, because this continuation does not look at isInitSucced.
  void InitSucced() override {
    ZentriCallSDK::InitSucced();
    ++continuations;
    MyZentriAdsManager::Instance()->ShowInsertAd(MyAdID::InsertAd_120, 1, nullptr);
    MyZentriAdsManager::Instance()->StartFiftyAdShow();
  }
  int continuations = 0;
};

class Handshake : public SdkTest {
 protected:
  // The factory has to be set before the bridge is created, or game() would cast an object that is
  // not a GameBridge.
  Handshake() {
    installPlugin();
    ZentriCallSDK::SetFactory(
        [](engine::GameObject& go) -> ZentriCallSDK* { return go.addComponent<GameBridge>(); });
  }
  GameBridge* game() { return static_cast<GameBridge*>(bridge()); }
};

TEST_F(Handshake, RunsInOrderAndContinuesAfterTheAnswer) {
  game()->InitSDK();
  EXPECT_EQ(plugin->sequence(), Seq{"QelCallIOS 800"});
  EXPECT_EQ(game()->continuations, 0);
  e.step();  // "801" arrives
  EXPECT_TRUE(game()->isInitSucced);
  EXPECT_TRUE(game()->startProtection);
  // Request 120 is missing from the list: the interstitial's state is asked at once, but the ad is
  // shown a second later.
  const Seq want{"QelCallIOS 800", "QelCallIOSBackString 103", "QelCallIOS 103",
                 "QelCallIOS 500", "QelCallIOSBackString 120", "QelCallIOSBackString 902"};
  EXPECT_EQ(plugin->sequence(), want);
  // 902 is not in the states table, so it answers the default "1,30", of which the first entry is
  // kept.
  EXPECT_EQ(ZentriCallSDK::str_902, "1");
  EXPECT_EQ(game()->continuations, 1);
}

TEST_F(Handshake, FailedStartStillRunsTheContinuation) {
  plugin->startAnswer = "802";
  game()->InitSDK();
  e.step();
  EXPECT_FALSE(game()->isInitSucced);
  EXPECT_EQ(game()->continuations, 1);
  EXPECT_EQ(plugin->count("QelCallIOS", "500"), 1);
  // The continuation did call StartFiftyAdShow, but after a failed start the flag stays off.
  EXPECT_FALSE(game()->m_FiftyAd);
  stepSeconds(1.1);
  EXPECT_EQ(plugin->count("QelCallIOS", "120"), 1);
}

TEST_F(Handshake, SplashOnlyWhenAvailable) {
  // Only the show request 103 is left out; the handshake does not stop there and 500 follows as
  // usual.
  plugin->states["103"] = "0";
  game()->InitSDK();
  e.step();
  EXPECT_EQ(plugin->count("QelCallIOS", "103"), 0);
  EXPECT_EQ(plugin->count("QelCallIOS", "500"), 1);
}

TEST_F(Handshake, WithoutAnAnswerNothingFollows) {
  // An empty start answer posts no message, and the minute of waiting shows that no timeout
  // continues the handshake in its place.
  plugin->startAnswer = "";
  game()->InitSDK();
  stepSeconds(60);
  EXPECT_EQ(plugin->requests(), Seq{"800"});
  EXPECT_EQ(game()->continuations, 0);
}

TEST_F(Handshake, FirstInterstitialOneSecondAfterTheAnswer) {
  game()->InitSDK();
  e.step();
  stepSeconds(0.9);
  EXPECT_EQ(plugin->count("QelCallIOS", "120"), 0);
  stepSeconds(0.2);
  EXPECT_EQ(plugin->count("QelCallIOS", "120"), 1);
}

TEST_F(Handshake, ReplayKeyWorksOnlyInDevelopmentMode) {
  auto* input = e.addModule(std::make_unique<engine::InputModule>());
  game()->InitSDK();
  e.step();
  auto pressX = [&] {
    engine::InputEvent key;
    key.key = "x";
    key.type = engine::InputEventType::KeyDown;
    input->push(key);
    e.step();
    // The key goes up in a frame of its own, so the second pressX is a new press and not a key
    // still held down.
    key.type = engine::InputEventType::KeyUp;
    input->push(key);
    e.step();
  };
  pressX();
  EXPECT_EQ(game()->continuations, 1);
  ZentriCallSDK::bZentriEDITOR = true;
  pressX();
  EXPECT_EQ(game()->continuations, 2);
}

TEST_F(Handshake, FirstRunDelayStoresTheFlagAfterTwoMinutes) {
  game()->StartADsTimer();
  stepSeconds(119.9);
  EXPECT_EQ(engine::PlayerPrefs::getInt(PlayerPrefsIDS::CheckFirstInGame), 0);
  stepSeconds(0.2);
  EXPECT_EQ(engine::PlayerPrefs::getInt(PlayerPrefsIDS::CheckFirstInGame), 1);
  game()->StartADsTimer();  // later runs register nothing
  // Zero also means that the first timer was a one-shot and left the queue when it fired.
  EXPECT_EQ(TimerScheduler::Count(), 0u);
}

TEST_F(Handshake, ChannelIdsAreTakenButNeverLogged) {
  LogCapture logs;
  // The plugin's channel settings win over the ids passed in, so "1" and "2" do not end up in the
  // fields.
  ads()->InitAPPConfig("1", "2", 100, 100, nullptr, nullptr);
  EXPECT_EQ(ads()->m_AppID, "555");
  EXPECT_EQ(ads()->m_CPID, "777");
  EXPECT_EQ(ads()->m_OAID, "abcdef0123456789");
  EXPECT_TRUE(logs.contains("my专属测试log------AppID--"));
  for (const char* id : {"555", "777", "abcdef0123456789"}) EXPECT_FALSE(logs.contains(id)) << id;
}

TEST_F(Handshake, EmptyChannelSettingsLeaveTheIdsUnset) {
  plugin->channelJson = "";
  int started = 0;
  SdkServices::startChannelInfo = [&](const AppConfig&, int, int, PictureArrived, PictureArrived) {
    ++started;
  };
  ads()->InitAPPConfig("1", "2", 100, 100, nullptr, nullptr);
  EXPECT_TRUE(ads()->m_AppID.empty());
  EXPECT_EQ(started, 0);
  // An APPID alone is enough to start; CPID and OAID may be missing.
  plugin->channelJson = "{\"APPID\":\"9\"}";
  ads()->InitAPPConfig("1", "2", 100, 100, nullptr, nullptr);
  EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace test
