// The SDK starter: the plugin handshake with the splash and the first ads, once per process.
#include "adplacements/my_self_ads_manager.h"
#include "adplacements/my_zentri_call_sdk.h"
#include "sdk/my_zentri_ads_manager.h"
#include "tests/adplacements/placements_fixture.h"

namespace test {
namespace {

using Codes = std::vector<std::string>;

void buildStart(engine::Scene& s) {
  s.createObject("MySelfAdsManager")->addComponent<MySelfAdsManager>();
}

class StartUp : public PlacementsTest {};

// `adsRun` stands for the periodic interstitial and the timed reports together, which start or
// stay off as one.
struct StartCase {
  std::string answer;
  Codes afterOneFrame;
  Codes afterASecond;
  bool adsRun;
};

class StartAnswer : public PlacementsTest, public ::testing::WithParamInterface<StartCase> {};

// "800" is the handshake request. Either answer brings "103" and "500" by the next frame and "120"
// about a second later. The checks at 0.9 s and 1.1 s bracket that delay, so an interstitial sent
// too early fails as surely as one sent too late.
TEST_P(StartAnswer, SplashAndFirstAdsFollowEitherAnswer) {
  const StartCase& c = GetParam();
  plugin->startAnswer = c.answer;
  installPlugin();
  load("Start", buildStart);
  e.step();  // the answer arrives as a message, delivered at the next frame
  EXPECT_EQ(requests(), c.afterOneFrame);
  stepSeconds(0.9);
  EXPECT_EQ(requests(), c.afterOneFrame) << "the first interstitial waits its second";
  stepSeconds(0.2);
  EXPECT_EQ(requests(), c.afterASecond);
  ZentriCallSDK* bridge = MyZentriCallSDK::Instance();
  ASSERT_NE(bridge, nullptr);
  // m_FiftyAd is true while the periodic interstitial is not running, hence the negation.
  EXPECT_EQ(!bridge->m_FiftyAd, c.adsRun) << "the periodic interstitial";
  int reports = 0;
  for (const FakePlugin::Call& call : plugin->calls) {
    // Adds 1 for each matching call. The method is compared first, so the arguments of other calls
    // are not touched.
    reports += call.method == "getGameProgress" &&
               call.args[0].find("_TimerStep0_定时上报_0") != std::string::npos;
  }
  EXPECT_EQ(reports, c.adsRun ? 1 : 0) << "the first timed report goes out at once";
  EXPECT_FALSE(ZentriCallSDK::bZentriEDITOR);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, StartAnswer,
    ::testing::Values(StartCase{"801", {"800", "103", "500"}, {"800", "103", "500", "120"}, true},
                      StartCase{"802", {"800", "103", "500"}, {"800", "103", "500", "120"}, true},
                      // No answer: no splash, no ads, and the game goes on.
                      StartCase{"", {"800"}, {"800"}, false}),
    [](const auto& info) { return info.param.answer.empty() ? "None" : info.param.answer; });

// The same pointer after loading an empty scene shows that the bridge was kept, not created again.
// Its object must carry the name "ZentriCallSDK", although the class is MyZentriCallSDK.
TEST_F(StartUp, TheBridgeIsTheGamesOwnWithItsNameAndSurvivesLoads) {
  installPlugin();
  load("Start", buildStart);
  MyZentriCallSDK* bridge = MyZentriCallSDK::Instance();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->gameObject().name(), "ZentriCallSDK");
  load("Next", [](engine::Scene&) {});
  EXPECT_EQ(MyZentriCallSDK::Instance(), bridge);
  EXPECT_NE(MySelfAdsManager::Instance(), nullptr);
}

// The first starter's counters are set to values a new one wouldn't have, so a replacement or a
// reset would show. The extra step gives the second starter a frame in which to disappear.
TEST_F(StartUp, ASecondStarterRemovesItselfAndTheFirstKeepsItsCounters) {
  installPlugin();
  load("Start", buildStart);
  MySelfAdsManager* first = MySelfAdsManager::Instance();
  ASSERT_NE(first, nullptr);
  first->curLevelNumber = 3;
  first->isCanShowHaoPingPanel = false;
  load("Later", buildStart);
  e.step();
  EXPECT_EQ(MySelfAdsManager::Instance(), first);
  EXPECT_EQ(first->curLevelNumber, 3);
  EXPECT_FALSE(first->isCanShowHaoPingPanel);
  EXPECT_EQ(requestsOf("800"), 1) << "the second starter starts nothing";
  int starters = 0;
  // Both scenes are searched, because the surviving starter outlives its own scene while a
  // leftover duplicate could sit in the active one.
  for (engine::Scene* s : {&e.activeScene(), &e.persistentScene()}) {
    for (const auto& go : s->objects()) starters += go->name() == "MySelfAdsManager" ? 1 : 0;
  }
  EXPECT_EQ(starters, 1);
}

// No plugin is registered here. The 3 seconds run well past the one-second wait for the first
// interstitial, so a late request would be caught too. The bridge still exists, with its periodic
// ad off.
TEST_F(StartUp, WithoutThePluginTheStarterOnlyLogs) {
  load("Start", buildStart);
  stepSeconds(3);
  EXPECT_TRUE(requests().empty());
  ASSERT_NE(MyZentriCallSDK::Instance(), nullptr);
  EXPECT_TRUE(MyZentriCallSDK::Instance()->m_FiftyAd);
}

}  // namespace
}  // namespace test
