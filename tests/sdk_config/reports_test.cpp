// The usage report lines, word for word, on the virtual clock.
#include <gtest/gtest.h>

#include "game/stored_keys.h"
#include "platform/app/application.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/report_manager.h"
#include "tests/sdk_config/sdk_config_fixture.h"

namespace test {
namespace {

// Stores the run count before any test creates the ad manager, which reads it for the "GS_2" at
// the start of each line. The key is built from the application identifier.
class Reports : public SdkConfigTest {
 protected:
  Reports() {
    engine::PlayerPrefs::setInt(startKey(), 2);  // the third run of the app
  }
  static std::string startKey() {
    return keys::reportIntoGameTimes(engine::Application::identifier());
  }
  const std::vector<std::string>& lines() const { return plugin->reports; }
};

// Line n is sent at n x 15 s, starting with 0 at once, so the 40th carries 585 and the one due at
// 600 is not sent.
TEST_F(Reports, TimedLinesEvery15SecondsForTheFirstTenMinutes) {
  ads()->StartRepeatReportData();
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0], "GS_2_TimerStep0_定时上报_0");
  stepSeconds(14.9);
  EXPECT_EQ(lines().size(), 1u);
  stepSeconds(0.2);
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1], "GS_2_TimerStep1_定时上报_15");
  // 38 x 15.05 is 571.9, which puts the clock at 587: past 585 even if each interval ends a little
  // late, and short of 600.
  stepSeconds(15.05 * 38);
  ASSERT_EQ(lines().size(), 40u);
  EXPECT_EQ(lines()[39], "GS_2_TimerStep39_定时上报_585");
  stepSeconds(120);
  EXPECT_EQ(lines().size(), 40u);
  EXPECT_FALSE(ads()->reports.bRepeatReportData);
}

// The first change sets the zero point, so the second before it does not count. The times after it
// are 7.5 and 7.5 + 2.5 = 10, written without a decimal point.
TEST_F(Reports, FocusLinesCarryTheTimeSinceTheFirstChange) {
  ads();
  stepSeconds(1);
  e.applicationFocus(false);
  stepSeconds(7.5);
  e.applicationFocus(true);
  stepSeconds(2.5);
  e.applicationFocus(false);
  EXPECT_EQ(lines(), (std::vector<std::string>{"GS_2_BackGroundStep0_游戏切换到后台_0",
                                               "GS_2_BackGroundStep1_后台切回到游戏_7.5",
                                               "GS_2_BackGroundStep2_游戏切换到后台_10"}));
}

// Events have a step counter and a zero point of their own, set by the first event.
TEST_F(Reports, EventLinesCarryTheTimeSinceTheFirstEvent) {
  ads()->ReportData("关卡开始");
  stepSeconds(2.5);
  ads()->ReportData("关卡结束");
  EXPECT_EQ(lines(), (std::vector<std::string>{"GS_2_EventStep0_关卡开始_0",
                                               "GS_2_EventStep1_关卡结束_2.5"}));
}

// The ad manager and the reporter both show 2, yet the stored count rises only once, from 2 to 3.
// A further reporter is gone after one frame, and Instance still points to the first.
TEST_F(Reports, ARunCountsOnceHoweverManyReportersItHas) {
  ads();
  auto* reporter = e.createObject("ReportManager")->addComponent<ReportManager>();
  EXPECT_EQ(ads()->reports.m_IntoGameTimes, 2);
  EXPECT_EQ(reporter->reports.m_IntoGameTimes, 2);
  EXPECT_EQ(engine::PlayerPrefs::getInt(startKey()), 3);
  // A second reporter leaves the first in charge.
  e.createObject("ReportManager")->addComponent<ReportManager>();
  e.step();
  EXPECT_EQ(ReportManager::Instance, reporter);
  EXPECT_EQ(e.findObjectsOfType<ReportManager>().size(), 1u);
  reporter->StartRepeatReportData();
  EXPECT_EQ(lines().back(), "GS_2_TimerStep0_定时上报_0");
}

}  // namespace
}  // namespace test
