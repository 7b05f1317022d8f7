// Development mode: ad states from the downloaded configuration and the on-screen mock.
#include "platform/core/screen.h"
#include "sdk/base_ads_shown.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

class Mock : public SdkTest {
 protected:
  // The configuration and the canvas are set up before the mock is created, and the step lets the
  // new component start before a test uses it.
  Mock() {
    engine::Screen::setSize(1280, 720);
    ZentriCallSDK::bZentriEDITOR = true;
    AdConfig config;
    // Of the two banners only the top one, 104, is placed: 10 px margin, 50 % width, 20 % height.
    // The bottom one, 126, is absent, and the missing-placement test relies on that.
    config.ADList = {item("121", "1", "20"), item("104", "1", "25", "10", "50", "20"),
                     item("50", "3", "0")};
    ads()->m_CurAdCfg = config;
    ads()->InitAdCanvas();
    mock = e.createObject("Mock")->addComponent<BaseAdsShown>();
    e.step();
  }
  static ADItem item(std::string id, std::string ad, std::string ti, std::string bsp = "0",
                     std::string bwp = "0", std::string bhp = "0") {
    ADItem i;
    i.ID = std::move(id);
    i.AD = std::move(ad);
    i.TI = std::move(ti);
    i.BSP = std::move(bsp);
    i.BWP = std::move(bwp);
    i.BHP = std::move(bhp);
    return i;
  }
  BaseAdsShown* mock = nullptr;
};

TEST_F(SdkTest, LayoutUnitFollowsTheAspectRatio) {
  struct Case {
    int w, h;
    float div;
  };
  // The divisor falls in steps as the screen gets wider, and some cases sit close to a step: 1.6
  // gives 9, but 1.61 gives 8. At 1920x1080 the unit is 1080 / 8 = 135 px.
  for (const Case& c :
       {Case{400, 1000, 20}, Case{1000, 1000, 11}, Case{1300, 1000, 10}, Case{1549, 1000, 10},
        Case{1600, 1000, 9}, Case{1610, 1000, 8}, Case{1920, 1080, 8}}) {
    engine::Screen::setSize(c.w, c.h);
    ads()->InitAdCanvas();
    EXPECT_EQ(MyAdsManager::boxSideDiv, c.div) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(MyAdsManager::boxSide, c.h / c.div);
  }
  engine::Screen::setSize(1280, 720);
}

TEST_F(Mock, StatesComeFromTheConfiguration) {
  EXPECT_EQ(MyAdsManager::GetAdState("121"), (std::vector<std::string>{"1", "20"}));
  LogCapture logs;
  EXPECT_EQ(MyAdsManager::GetAdState("999"), (std::vector<std::string>{"0", "100"}));
  EXPECT_TRUE(logs.contains("查询的广告ID不存在"));
}

TEST_F(Mock, BannerIsLaidOutFromItsPlacement) {
  ads()->ShowBanner(BannerType::Top);
  // Until the first banner is placed the refresh waits 15 s, which is why the test steps just past
  // that.
  EXPECT_EQ(ZentriCallSDK::updateInterval, 15);
  stepSeconds(15.1);
  ASSERT_TRUE(mock->m_bBannerShow);
  // 50 % of 1280 wide, 20 % of 720 high, 10 px from the top, centred.
  EXPECT_FLOAT_EQ(mock->m_BannerRect.width, 640);
  EXPECT_FLOAT_EQ(mock->m_BannerRect.height, 144);
  EXPECT_FLOAT_EQ(mock->m_BannerRect.x, 320);
  EXPECT_FLOAT_EQ(mock->m_BannerRect.y, 10);
  EXPECT_EQ(ZentriCallSDK::updateInterval, 25);  // the placement's interval from now on
  ads()->CloseBanner();
  EXPECT_FALSE(mock->m_bBannerShow);
}

TEST_F(Mock, MissingBannerPlacementIsReported) {
  LogCapture logs;
  ads()->ShowBanner(BannerType::Bottom);
  stepSeconds(15.1);
  EXPECT_TRUE(logs.contains("后台广告未配置下banner,请先配置广告"));
  EXPECT_EQ(ZentriCallSDK::updateInterval, ZentriCallSDK::kBannerRetrySeconds);
}

TEST_F(Mock, ClosingTheMockInterstitialReportsItOnceAndRunsTheActionOnce) {
  int closes = 0;
  ads()->ShowInsertAd(121, 0, [&] { ++closes; });
  MyAdsManager::m_MyCurrentInsert->PC_ShowAd(1.5f);
  stepSeconds(0.9);
  EXPECT_FALSE(mock->m_bInsertAdShow);
  stepSeconds(0.2);
  ASSERT_TRUE(mock->m_bInsertAdShow);
  // At 1280x720 the unit is 720 / 8 = 90 px, so the window is 720 px wide.
  EXPECT_FLOAT_EQ(mock->m_InsertAdRect.width, 8 * MyAdsManager::boxSide);
  LogCapture logs;
  // No step follows, so Close itself has to run the action, hide the window and hand the message
  // to the bridge. That message must not run the action a second time.
  mock->m_CurInsertAd->Close();  // the mock's close button
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(mock->m_bInsertAdShow);
  EXPECT_TRUE(logs.contains("ABCDE  收到消息：121|0"));  // handed to the bridge as the plugin would
}

TEST_F(Mock, MockVideoWithStateZeroShowsTheNoAdDialog) {
  std::vector<std::string> dialogs;
  SdkServices::showDialog = [&](const std::string& t) { dialogs.push_back(t); };
  // "60" is not configured, so its state is "0" and the dialog replaces the video. "50" is
  // configured with state "3", so a state other than "1" can also show one.
  auto unit = MyADBase::CreatAnAd("60", 0, nullptr, MyADType::Video);
  unit->PC_ShowAd(0);
  EXPECT_EQ(dialogs, std::vector<std::string>{"暂无广告！"});
  auto shown = MyADBase::CreatAnAd("50", 0, nullptr, MyADType::Video);
  shown->PC_ShowAd(0);
  EXPECT_TRUE(mock->m_bVideoShow);
}

TEST_F(Mock, ASecondMockDestroysItself) {
  e.createObject("Mock2")->addComponent<BaseAdsShown>();
  // The first mock keeps Instance, and the newcomer is gone after one step.
  e.step();
  EXPECT_EQ(BaseAdsShown::Instance, mock);
  EXPECT_EQ(e.find("Mock2"), nullptr);
}

}  // namespace
}  // namespace test
