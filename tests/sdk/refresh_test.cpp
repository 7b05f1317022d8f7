// The periodic interstitial and the banner refresh, both counted in unscaled time.
#include "platform/core/time.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

using Seq = std::vector<std::string>;

class Refresh : public SdkTest {
 protected:
  Refresh() { installPlugin(); }
  int fiftyQueries() const { return plugin->count("getAndRe", "106"); }
  int fiftyShows() const { return plugin->count("QelCallIOS", "106"); }
};

TEST_F(Refresh, PeriodicInterstitialEveryFiftySecondsEvenWhilePaused) {
  // This is state "1" with interval 0, and an interval of 0 falls back to the 50 s round.
  plugin->states["106"] = "1,0";
  ads()->StartFiftyAdShow();
  // Scaled time stands still from here; a timer built on it would never ask.
  engine::Time::setTimeScale(0);
  stepSeconds(49.9);
  EXPECT_EQ(fiftyQueries(), 0);
  stepSeconds(0.2);
  EXPECT_EQ(fiftyQueries(), 1);
  e.step();  // the answer
  EXPECT_EQ(fiftyShows(), 1);
  EXPECT_EQ(bridge()->waiteTime, 50);
  stepSeconds(50);
  EXPECT_EQ(fiftyQueries(), 2);
}

TEST_F(Refresh, PeriodicIntervalComesFromTheAnswer) {
  struct Case {
    std::string interval;
    float waite;
  };
  for (const Case& c : {Case{"20", 20}, Case{"0", 50}, Case{"-5", 50}}) {
    // Fifty overwrites the field, so each case starts again from 50. "0" and "-5" are not taken
    // over, since such a wait would be over at once.
    bridge()->waiteTime = 50;
    bridge()->Fifty(*MySDKCLL::decodeData(FakePlugin::stateJson("106", "1", c.interval)));
    EXPECT_EQ(bridge()->waiteTime, c.waite) << c.interval;
  }
}

TEST_F(Refresh, RefusedPeriodicInterstitialAsksAgainNextRound) {
  plugin->states["106"] = "0,20";
  ads()->StartFiftyAdShow();
  stepSeconds(50.1);
  EXPECT_EQ(fiftyQueries(), 1);
  EXPECT_EQ(fiftyShows(), 0);
  // The 20 from a refused answer is not taken over, so the next question comes after 50 s and not
  // after 20.
  EXPECT_EQ(bridge()->waiteTime, 50);
  stepSeconds(50);
  EXPECT_EQ(fiftyQueries(), 2);
}

TEST_F(Refresh, BannerFollowsTheAnsweredState) {
  plugin->states["104"] = "1,90";
  ads()->ShowBanner(BannerType::Top);
  // 90 s is a minute or more: the first banner is shown at once.
  EXPECT_EQ(plugin->count("getAndRe", "104"), 1);
  e.step();
  EXPECT_EQ(plugin->count("QelCallIOS", "104"), 1);
  EXPECT_EQ(ZentriCallSDK::updateInterval, 90);
  stepSeconds(89.9);
  EXPECT_EQ(plugin->count("getAndRe", "104"), 1);
  // Changed before the refresh is due at 90 s, so the second question gets the refusal. The
  // interval of 90 in that answer is ignored.
  plugin->states["104"] = "0,90";
  stepSeconds(0.2);
  EXPECT_EQ(plugin->count("getAndRe", "104"), 2);
  EXPECT_EQ(plugin->count("QelCallIOS", "104"), 1);  // refused: no banner, retry in 30 s
  EXPECT_EQ(ZentriCallSDK::updateInterval, 30);
}

TEST_F(Refresh, ShortIntervalWaitsForTheTimerAndSecondShowWaitsToo) {
  plugin->states["126"] = "1,20";
  ads()->ShowBanner(BannerType::Bottom);
  // 20 s is less than a minute, so nothing is asked until the timer runs out.
  EXPECT_EQ(plugin->count("getAndRe", "126"), 0);
  stepSeconds(20.1);
  EXPECT_EQ(plugin->count("QelCallIOS", "126"), 1);
  ads()->CloseBanner();
  EXPECT_EQ(plugin->requests().back(), "112");
  // Five intervals of 20 s pass, so a refresh that kept running would show up in the count.
  stepSeconds(100);
  EXPECT_EQ(plugin->count("getAndRe", "126"), 1);  // banners off: no refresh
}

TEST_F(Refresh, BothPositionsAskBottomThenTop) {
  plugin->states["126"] = "1,70";
  plugin->states["104"] = "1,40";
  ads()->ShowBanner(BannerType::Both);
  Seq queries;
  for (const auto& c : plugin->calls) {
    if (c.method == "getAndRe") queries.push_back(c.args[0]);
  }
  // Both are asked at once, although the top banner with its 40 s would have to wait if it were
  // shown alone.
  EXPECT_EQ(queries, (Seq{"126", "104"}));
  e.step();
  EXPECT_EQ(ZentriCallSDK::updateInterval, 40);  // the later answer decides
}

TEST_F(Refresh, ChangingPositionClosesTheBannerAndSwaps) {
  struct Case {
    BannerType from, to;
  };
  for (const Case& c :
       {Case{BannerType::Top, BannerType::Bottom}, Case{BannerType::Bottom, BannerType::Top},
        Case{BannerType::Both, BannerType::Both}}) {
    // Set directly, so no banner is requested and 112 stays the only request in the list.
    ZentriCallSDK::m_BannerState = c.from;
    plugin->clearCalls();
    ads()->ChangeBannerState();
    EXPECT_EQ(plugin->requests(), Seq{"112"});
    EXPECT_EQ(ZentriCallSDK::m_BannerState, c.to);
  }
}

TEST_F(Refresh, ZeroIntervalsNeverAskEveryFrame) {
  plugin->states["104"] = "1,0";
  ads()->ShowBanner(BannerType::Top);
  // An interval of 0 taken literally would be due in each frame. Here the one query falls between
  // 10 and 31 s, and no second one comes in the 10 s after that.
  stepSeconds(10);
  EXPECT_EQ(plugin->count("getAndRe", "104"), 0);
  stepSeconds(21);
  EXPECT_EQ(plugin->count("getAndRe", "104"), 1);
  stepSeconds(10);
  EXPECT_EQ(plugin->count("getAndRe", "104"), 1);
}

}  // namespace
}  // namespace test
