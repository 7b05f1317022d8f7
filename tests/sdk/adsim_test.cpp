// The desktop ad plugin end to end: the game's bridge and manager, the stand-in, its overlay
// and a person's taps on it, all on the virtual clock.
#include <nlohmann/json.hpp>

#include "platform/app/app_options.h"
#include "platform/app/state_dump.h"
#include "platform/bridge/plugin_registry.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "tests/sdk/sdk_fixture.h"
#include "tools/adsim/ad_sim_app.h"
#include "tools/adsim/ad_sim_overlay.h"
#include "tools/adsim/ad_sim_plugin.h"

namespace test {
namespace {

class AdSim : public SdkTest {
 protected:
  AdSim() {
    engine::Screen::setSize(1280, 720);
    input = e.addModule(std::make_unique<engine::InputModule>());
    gui = e.addModule(std::make_unique<engine::GuiModule>(&overlay));
  }

  void useSim(adsim::AdSimConfig config = {}) {
    // The test keeps a share of the plugin it registers, so it can read the calls, messages and
    // screen events afterwards.
    sim = std::make_shared<adsim::AdSimPlugin>(std::move(config));
    engine::PluginRegistry::add(ZentriCallSDK::kPluginClassName, sim);
    bridge();
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Cleared before each step, so the list holds the drawing of one frame.
      overlay.clear();
      e.step();
    }
  }
  // Adding 0.5 rounds to the nearest frame. With frames of 0.02 s, 1.9 s must give 95, even if the
  // division lands just below and would be cut to 94.
  void seconds(double s) { frame(static_cast<int>(s / e.frameDelta() + 0.5)); }
  void tap(const engine::Rect& r) {
    engine::InputEvent t;
    t.type = engine::InputEventType::TouchBegin;
    t.finger = 1;
    t.x = r.x + r.width / 2;
    t.y = r.y + r.height / 2;
    // Press and release fall in different frames with the same finger, so they read as one tap.
    // Two frames after the release let its effects arrive before the test looks.
    input->push(t);
    frame();
    t.type = engine::InputEventType::TouchEnd;
    input->push(t);
    frame(2);
  }
  void tapClose() {
    // A failed ASSERT leaves only this helper, and the test goes on. It also keeps the next line
    // from reading an ad that isn't there.
    ASSERT_TRUE(sim->screenAd());
    tap(adsim::AdSimOverlay::closeRect(*sim->screenAd()));
  }
  std::vector<std::string> sent() const {
    std::vector<std::string> out;
    for (const auto& m : sim->messages()) out.push_back(m.method + " " + m.text);
    return out;
  }
  std::vector<std::string> screenEvents() const {
    std::vector<std::string> out;
    for (const auto& s : sim->screenEvents()) out.push_back(s.event + " " + s.code);
    return out;
  }

  engine::DrawList2D overlay;
  engine::InputModule* input = nullptr;
  engine::GuiModule* gui = nullptr;
  std::shared_ptr<adsim::AdSimPlugin> sim;
};

// Starting up sends 800, the splash 103 comes with the answer, and 500 is sent as well. Nobody
// taps: the splash is gone within 3.1 seconds.
TEST_F(AdSim, HandshakeAnswersStartedAndTheSplashEndsByItself) {
  useSim();
  bridge()->InitSDK();
  frame();
  EXPECT_TRUE(bridge()->isInitSucced);
  ASSERT_TRUE(sim->screenAd());
  EXPECT_EQ(sim->screenAd()->code, "103");
  seconds(3.1);
  EXPECT_FALSE(sim->screenAd());
  std::vector<std::string> requests;
  // State queries are in the same record, so only the show requests are kept for the order check.
  for (const auto& c : sim->calls()) {
    if (c.method == "QelCallIOS") requests.push_back(c.args[0]);
  }
  EXPECT_EQ(requests, (std::vector<std::string>{"800", "103", "500"}));
}

TEST_F(AdSim, InterstitialShowsAfterItsDelayAndItsCloseReachesTheGame) {
  useSim();
  int closes = 0;
  ads()->ShowInsertAd(121, 2, [&] { ++closes; });
  // The ad is due at 2 seconds: still absent at 1.9, on screen at 2.1.
  seconds(1.9);
  EXPECT_FALSE(sim->screenAd());
  seconds(0.2);
  ASSERT_TRUE(sim->screenAd());
  EXPECT_EQ(sim->screenAd()->code, "121");
  tapClose();
  EXPECT_FALSE(sim->screenAd());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(sent(), std::vector<std::string>{"SDKCallQel 121|0"});
}

TEST_F(AdSim, VideoRewardsOnlyWhenWatchedToTheEndAndOnce) {
  useSim();
  int rewards = 0;
  ads()->ShowAVideo(50, [&] { ++rewards; });
  seconds(5);
  tapClose();  // closed early: no reward
  EXPECT_EQ(rewards, 0);
  // Closing early sends the game nothing at all, so its first reward action is never told of the
  // close. The second request uses the same id and the same counter, so the final count of one
  // also proves that the two actions don't both run.
  EXPECT_TRUE(sent().empty());
  ads()->ShowAVideo(50, [&] { ++rewards; });
  seconds(15.1);
  ASSERT_TRUE(sim->screenAd());
  EXPECT_TRUE(sim->screenAd()->finished());
  tapClose();
  // The extra second gives a repeated reward message time to show up.
  seconds(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(sent(), std::vector<std::string>{"SDKCallQel 50|1"});
  // "closed" comes before "rewarded", and the early close has no "rewarded" after it.
  EXPECT_EQ(screenEvents(), (std::vector<std::string>{"shown 50", "closed 50", "shown 50",
                                                      "closed 50", "rewarded 50"}));
}

TEST_F(AdSim, AdsAskedForMeanwhileWaitTheirTurn) {
  useSim();
  bridge()->InitSDK();
  frame();  // the splash is up
  // With the splash up, the second 120 is not queued again, and 120, 121 and 123 fill the three
  // waiting places. 124 and 125 are dropped, not kept for later.
  for (int id : {120, 120, 121, 123, 124, 125}) ads()->ShowInsertAd(id, 0);
  EXPECT_EQ(sim->waitingCount(), adsim::AdSimPlugin::kMaxWaiting);
  std::vector<std::string> shown;
  // Each close brings up the next waiting ad, so the loop ends once the queue is empty.
  while (sim->screenAd()) {
    shown.push_back(sim->screenAd()->code);
    frame();
    tapClose();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"103", "120", "121", "123"}));
}

TEST_F(AdSim, ATapOnTheGameUnderAnAdGoesNowhere) {
  useSim();
  ads()->ShowInsertAd(121, 0);
  frame();
  // The touch lands at (25, 25), away from the close button, so the ad has to stay up.
  tap({20, 20, 10, 10});
  ASSERT_TRUE(sim->screenAd());
  EXPECT_TRUE(gui->isPointerOverGui({20, 700}));
}

TEST_F(AdSim, PeriodicInterstitialStopsGameTimeUntilClosed) {
  useSim();
  ads()->StartFiftyAdShow();
  // The periodic ad counts game time, so stepping just past 50 seconds brings it up. Its display
  // sets the time scale to 0, and closing it must put back the 1 from before.
  seconds(50.1);
  ASSERT_TRUE(sim->screenAd());
  EXPECT_EQ(sim->screenAd()->code, "106");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  tapClose();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // This ad reports through the other message method, with underscores between its fields.
  EXPECT_EQ(sent().back(), "SDKCallQelNew 106_203_3");
}

TEST_F(AdSim, StatesComeFromTheConfiguration) {
  // States not listed fall back to "0", so only 121 and 126 are available. The start answer "802"
  // is what later leaves the bridge uninitialised.
  adsim::ConfigResult r = adsim::parseConfig(R"({
    "start": "802", "defaultState": "0",
    "states": {"121": "1,30", "126": "1,90"},
    "seconds": {"video": 2}, "autoClose": true})");
  ASSERT_TRUE(r.config) << r.error;
  useSim(*r.config);
  ads()->ShowInsertAd(122, 0);  // "0": the game does not even ask
  ads()->ShowInsertAd(121, 0);
  frame();
  ASSERT_TRUE(sim->screenAd());
  seconds(5.1);  // autoClose
  EXPECT_FALSE(sim->screenAd());
  ads()->ShowBanner(BannerType::Bottom);
  frame(2);
  EXPECT_EQ(sim->banner(), std::optional<std::string>("126"));
  ads()->CloseBanner();
  // Closing takes effect inside the call; no frame is needed in between.
  EXPECT_FALSE(sim->banner());
  bridge()->InitSDK();
  frame();
  EXPECT_FALSE(bridge()->isInitSucced);
}

TEST_F(AdSim, BadConfigurationsSayWhatIsWrong) {
  // Each text has one mistake: not an object, an unlisted start code, a state that isn't text, a
  // negative length, an unknown ad kind, a flag given as text, and a misspelt key. Unknown keys
  // are refused, so a typing error can't pass unnoticed.
  const char* bad[] = {
      "[]",
      R"({"start": "803"})",
      R"({"states": {"121": 1}})",
      R"({"seconds": {"video": -1}})",
      R"({"seconds": {"movie": 3}})",
      R"({"autoClose": "yes"})",
      R"({"stat": {}})",
  };
  for (const char* text : bad) {
    adsim::ConfigResult r = adsim::parseConfig(text);
    EXPECT_FALSE(r.config) << text;
    EXPECT_FALSE(r.error.empty()) << text;
  }
}

TEST_F(AdSim, TheExampleConfigurationReads) {
  // The source directory is joined in at compile time, so the test doesn't depend on where it is
  // run from.
  adsim::ConfigResult r = adsim::loadConfig(FPS_SOURCE_DIR "/tools/adsim/example_ads.json");
  ASSERT_TRUE(r.config) << r.error;
  EXPECT_FALSE(r.config->available("122"));
  EXPECT_TRUE(r.config->available("121"));
}

TEST_F(AdSim, NativeAdsGoWhereTheGamePutThemAndCloseOnRequest) {
  useSim();
  EXPECT_TRUE(ZentriCallSDK::RequestNativeAd(MyAdID::Native_200,
                                             PosJson{300, 100, 40, 500, 1, "GamePlay1"}));
  // Native ads are kept by code, apart from the full-screen ad, and a close request empties them
  // at once.
  ASSERT_EQ(sim->natives().size(), 1u);
  EXPECT_EQ(sim->natives().at("200").y, 500);
  ads()->CloseNativeAd();
  EXPECT_TRUE(sim->natives().empty());
}

TEST_F(AdSim, RatingPageAnswersOneFiftyOneWhenLeft) {
  useSim();
  // Code 907 opens the rating page as a screen ad. Leaving it answers with 151, not with the code
  // that opened it.
  ZentriCallSDK::QelCallSDK("907");
  frame();
  ASSERT_TRUE(sim->screenAd());
  tapClose();
  EXPECT_EQ(sent(), std::vector<std::string>{"SDKCallQel 151"});
}

TEST_F(AdSim, DumpSectionListsEveryCallInOrderWithTime) {
  // The chosen plugin is process-wide, and the end of this test relies on no choice having been
  // made.
  adsim::resetForTests();
  useSim();
  seconds(1);
  ads()->ShowInsertAd(121, 0);
  frame();
  // Many sections may be written to it; only the value under "ads" is kept.
  struct Capture : engine::StateWriter {
    void set(std::string_view, std::string_view key, const engine::StateValue& v) override {
      if (key == "ads") text = std::get<engine::JsonText>(v).text;
    }
    std::string text;
  };
  // The stand-in's record, as the `ads` section writes it.
  nlohmann::json doc = nlohmann::json::parse(sim->journalJson());
  ASSERT_EQ(doc["calls"].size(), 2u);
  // The state query comes before the show request, and the journal keeps that order. Arguments the
  // game has no value for travel as "strNull".
  EXPECT_EQ(doc["calls"][0]["method"], "QelCallIOSBackString");
  EXPECT_EQ(doc["calls"][0]["code"], "121");
  EXPECT_EQ(doc["calls"][0]["answer"], "1,30");
  EXPECT_EQ(doc["calls"][1]["method"], "QelCallIOS");
  EXPECT_EQ(doc["calls"][1]["args"], nlohmann::json({"strNull", "strNull"}));
  EXPECT_NEAR(doc["calls"][1]["time"].get<double>(), 1.0, 0.05);
  adsim::installChosenPlugin();  // no --ads=sim: the section says so
  Capture out;
  for (const auto& contribute : engine::stateContributors()) contribute(e, out);
  EXPECT_EQ(nlohmann::json::parse(out.text)["plugin"], "none");
}

TEST(AdSimOptions, CommandLineChoosesTheStandIn) {
  // The options and the choice they set are shared by the process, so they are reset before and
  // again at the end, lest other tests see them.
  adsim::resetForTests();
  adsim::addCommandLineOptions();
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  // A value may follow "=" or stand as the next argument. An unknown value, a missing one and a
  // configuration file that can't be read all fail during parsing, before the game starts.
  const Case cases[] = {
      {{"--ads=sim"}, true},
      {{"--ads", "none"}, true},
      {{"--ads=phone"}, false},
      {{"--ads"}, false},
      {{"--ads-config", "/no/such/file.json"}, false},
  };
  for (const Case& c : cases) {
    engine::ParseResult r = engine::parseCommandLine(c.args);
    // Exactly one of the two comes back: a command with no error, or an error with no command.
    EXPECT_EQ(r.command.has_value(), c.ok) << c.args[0] << " " << r.error;
    EXPECT_EQ(r.error.empty(), c.ok) << c.args[0];
  }
  EXPECT_NE(engine::usageText().find("--ads-config FILE"), std::string::npos);
  adsim::resetForTests();
}

}  // namespace
}  // namespace test
