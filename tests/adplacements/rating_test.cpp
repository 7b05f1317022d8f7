// The rating prompt after missions and its reward: gun 2 once per visit to the store's page.
#include "adplacements/demo_hao_ping_controller.h"
#include "adplacements/my_self_ads_manager.h"
#include "adplacements/set_kong_tou.h"
#include "adplacements/trial_gun.h"
#include "game/stored_keys.h"
#include "tests/adplacements/placements_fixture.h"

namespace test {
namespace {

class Rating : public PlacementsTest {
 protected:
  // The rating switch "310" is on by default, and the parameterized cases overwrite it before they
  // load a battle.
  Rating() {
    installPlugin();
    plugin->states["310"] = "1";
  }
  // An empty reference, a destroyed object and one hidden by an inactive parent all count as not
  // shown.
  bool shown(const engine::Ref<engine::GameObject>& ref) const {
    engine::GameObject* go = ref.get();
    return go && go->activeInHierarchy();
  }
  bool promptShown() const { return shown(kongTou()->m_PanelHaoPing); }
  bool thanksShown() const { return shown(kongTou()->m_PanelHaoPingCallBack); }
  // Plays one whole visit: the request for the store page, the plugin's "151" message in return,
  // and the frame in which that message is delivered. Without the step the reward would not have
  // been handled yet.
  void rate() {
    kongTou()->startHaoPing();
    FakePlugin::sendCallQel("151");
    e.step();
  }
};

// The reward needs both halves, a visit begun by startHaoPing and the "151" that ends it. It
// unlocks gun 2, stores kIsCanShow = 1 and swaps the prompt for the thanks panel. The unlock is
// then cleared by hand, so that a second grant would be visible.
TEST_F(Rating, TheStorePageGrantsGunTwoOncePerVisit) {
  loadBattle();
  kongTou()->setHaoPingPanle();
  ASSERT_TRUE(promptShown());
  rate();
  EXPECT_EQ(requestsOf("907"), 1);
  EXPECT_EQ(get(keys::gunUnlock(2)), 1);
  EXPECT_EQ(get(keys::kIsCanShow), 1);
  EXPECT_FALSE(promptShown());
  EXPECT_TRUE(thanksShown());
  kongTou()->hidehaoPingCallBackTip();
  EXPECT_FALSE(thanksShown());

  // A second "151" without a new visit grants nothing.
  set(keys::gunUnlock(2), 0);
  FakePlugin::sendCallQel("151");
  e.step();
  EXPECT_EQ(get(keys::gunUnlock(2)), 0);
  EXPECT_FALSE(thanksShown());
  // And with the reward granted, the prompt is not offered again.
  kongTou()->setHaoPingPanle();
  EXPECT_FALSE(promptShown());
}

struct PromptCase {
  const char* name;
  std::string state;  // of the rating switch "310"
  int isCanShow;
  bool declined;  // the prompt was closed earlier in this run
  bool opens;
};

class RatingPrompt : public Rating, public ::testing::WithParamInterface<PromptCase> {};

// The stored flag and the switch are set before the battle loads. The prompt opens only for switch
// "1", flag 0 and no earlier refusal; "3" counts as off.
TEST_P(RatingPrompt, OpensOnlyWhenItsSwitchAndHistoryAllow) {
  const PromptCase& c = GetParam();
  plugin->states["310"] = c.state;
  set(keys::kIsCanShow, c.isCanShow);
  loadBattle();
  // Declining leaves the stored flag at 0, so in this case the refusal is remembered only in the
  // running game.
  if (c.declined) {
    kongTou()->setHaoPingPanle();
    kongTou()->hideHaopingPanel();
  }
  kongTou()->setHaoPingPanle();
  EXPECT_EQ(promptShown(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Rating, RatingPrompt,
                         ::testing::Values(PromptCase{"FirstMissionEnd", "1", 0, false, true},
                                           PromptCase{"SwitchOff", "0", 0, false, false},
                                           PromptCase{"SwitchAnswersThree", "3", 0, false, false},
                                           PromptCase{"RewardedBefore", "1", 1, false, false},
                                           PromptCase{"DeclinedThisRun", "1", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count rises with each call, also when the prompt is already open from the call before.
TEST_F(Rating, EveryMissionEndCountsWonOrLost) {
  loadBattle();
  for (int i = 1; i <= 3; ++i) kongTou()->setHaoPingPanle();
  EXPECT_EQ(starter()->curLevelNumber, 3);
}

// Gun 2 is first lent as a trial and then earned by rating while the loan is still running.
// Leaving the battle takes the loan back and clears kTrialGunKey to 0, but must not lock the gun
// again, since it is now the player's own.
TEST_F(Rating, GunTwoGrantedForGoodStaysWhenItWasAlsoTheTrialGun) {
  plugin->states["303"] = "0";
  loadBattle();
  // Waits just past the offer time, so that there is an offer to accept; the "51|1" message then
  // completes the loan.
  stepSeconds(setKongTou::kOfferSeconds + 0.1);
  kongTou()->videoWithKongTou();
  FakePlugin::sendCallQel("51|1");
  e.step();
  ASSERT_EQ(kongTou()->lentGun(), 2);
  kongTou()->setHaoPingPanle();
  rate();
  load("Menu", [](engine::Scene&) {});  // leaving the battle returns the trial
  EXPECT_EQ(get(keys::gunUnlock(2)), 1);
  EXPECT_EQ(get(placements::kTrialGunKey), 0);
}

// Without a MySelfAdsManager there are no counters to consult, so the prompt stays shut. The store
// request "907" is still sent, but the "151" that follows unlocks nothing.
TEST_F(Rating, WithoutTheStarterNothingIsOfferedOrGranted) {
  loadBattle(false);
  kongTou()->setHaoPingPanle();
  EXPECT_FALSE(promptShown());
  rate();
  EXPECT_EQ(requestsOf("907"), 1) << "the page still opens";
  EXPECT_EQ(get(keys::gunUnlock(2)), 0);
}

TEST_F(Rating, TheDemonstrationPageSendsToTheStoreOnlyUntilTapped) {
  load("Demo", [](engine::Scene& s) {
    engine::GameObject* page = s.createObject("Page");
    page->setActive(false);
    s.createObject("Demo")->addComponent<DemoHaoPingController>()->m_page = page;
  });
  DemoHaoPingController* demo = DemoHaoPingController::Instance;
  ASSERT_NE(demo, nullptr);
  demo->ShowHaoPingPage();
  EXPECT_TRUE(shown(demo->m_page));
  demo->ClickHaoPing();
  EXPECT_EQ(requestsOf("907"), 1);
  EXPECT_EQ(get(keys::kHaveClickHaoPing), 1);
  // Hidden first, so that the check below tests whether the page opens again and not whether it
  // was left open.
  demo->HideHaoPingPage();
  demo->ShowHaoPingPage();
  EXPECT_FALSE(shown(demo->m_page)) << "tapped once: not offered again";
  EXPECT_EQ(get(keys::gunUnlock(2)), 0) << "the demonstration grants nothing";
}

}  // namespace
}  // namespace test
