// The airdrop: a gun not owned yet, lent for one battle for a reward video, and always taken
// back, even from a run that never came to return it.
#include <algorithm>

#include "adplacements/my_self_ads_manager.h"
#include "adplacements/set_kong_tou.h"
#include "adplacements/trial_gun.h"
#include "game/mission_state.h"
#include "game/stored_keys.h"
#include "platform/core/time.h"
#include "sdk/ad_call_log.h"
#include "tests/adplacements/placements_fixture.h"

namespace test {
namespace {

// Loads battles against a scripted plugin and judges the airdrop by three things: the stored
// unlock flags, the stored loan note and the requests the plugin received.
class Airdrop : public PlacementsTest {
 protected:
  Airdrop() {
    installPlugin();
    // Tests start with this switch at "0", which leaves the video icon on; one test changes it.
    plugin->states["303"] = "0";
  }
  // False for a destroyed object as well as for a hidden one, and a hidden parent counts as
  // hidden.
  bool shown(const engine::Ref<engine::GameObject>& ref) const {
    engine::GameObject* go = ref.get();
    return go && go->activeInHierarchy();
  }
  // Only adds guns; clearing the store between cases is left to the caller.
  void owning(std::initializer_list<int> guns) {
    for (int gun : guns) set(keys::gunUnlock(gun), 1);
  }
  // The offer, its close button two seconds on, and the video watched to its end.
  void watchTheAirdropVideo() {
    // The extra 0.1 carries the clock past both limits, whatever the frame rounding.
    stepSeconds(setKongTou::kOfferSeconds + setKongTou::kCloseSeconds + 0.1);
    kongTou()->videoWithKongTou();
    // "51" is the id of the video request; the frame stepped afterwards lets the effects settle
    // before a test looks.
    FakePlugin::sendCallQel("51|1");
    e.step();
  }
};

TEST_F(Airdrop, LendsTheFirstGunNotOwnedForOneBattle) {
  struct Case {
    std::initializer_list<int> owned;
    int lent;
  };
  // The lowest missing gun is lent, not the one after the highest owned: owning 2 and 4 lends 3,
  // owning 3 lends 2.
  const Case cases[] = {{{}, 2}, {{2}, 3}, {{2, 3}, 4}, {{3}, 2}, {{2, 4}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lends gun " << c.lent);
    // Without this, guns owned or lent in one row would change which gun the next row lends.
    store.deleteAll();
    owning(c.owned);
    loadBattle();
    watchTheAirdropVideo();
    EXPECT_EQ(get(keys::gunUnlock(c.lent)), 1);
    EXPECT_EQ(kongTou()->lentGun(), c.lent);
    EXPECT_EQ(controller()->reads, 1) << "the battle takes the lent gun at once";
    EXPECT_FALSE(shown(kongTou()->m_objWithKongTou));
    for (int gun = 2; gun <= 4; ++gun) {
      const bool owned = std::find(c.owned.begin(), c.owned.end(), gun) != c.owned.end();
      if (gun == c.lent) continue;
      // The loan must leave every other gun as the row set it up.
      EXPECT_EQ(get(keys::gunUnlock(gun)), owned ? 1 : 0) << gun;
    }
    load("Menu", [](engine::Scene&) {});  // leaving the battle
    EXPECT_EQ(get(keys::gunUnlock(c.lent)), 0) << "returned";
    // A note of 0 means that no gun is on loan.
    EXPECT_EQ(get(placements::kTrialGunKey), 0);
  }
}

TEST_F(Airdrop, OfferAtSixtyGameSecondsThenCloseButtonWithItsInterstitial) {
  loadBattle();
  setKongTou* k = kongTou();
  stepSeconds(30);
  engine::Time::setTimeScale(0);  // paused: the airdrop waits with the game
  // These 40 paused seconds must not count: 30 before and 30.1 after make 60.1 game seconds, just
  // past the offer time.
  stepSeconds(40);
  EXPECT_FALSE(shown(k->m_objWithKongTou));
  engine::Time::setTimeScale(1);
  stepSeconds(30.1);
  EXPECT_TRUE(shown(k->m_objWithKongTou));
  EXPECT_FALSE(shown(k->m_objWithcloseKongTou));
  EXPECT_EQ(requestsOf("119"), 0);
  stepSeconds(setKongTou::kCloseSeconds);
  EXPECT_TRUE(shown(k->m_objWithcloseKongTou));
  EXPECT_EQ(requestsOf("119"), 0) << "the interstitial waits its own 2 s";
  stepSeconds(2.1);
  EXPECT_EQ(requestsOf("119"), 1);
  k->hideKongTouPanel();
  EXPECT_FALSE(shown(k->m_objWithKongTou));
}

TEST_F(Airdrop, NoOfferWhenEveryGunIsOwnedOrTheBattleIsDecided) {
  struct Case {
    const char* why;
    bool allOwned;
    // Points at the static flag that ends the battle for this row; null when owning every gun is
    // the reason.
    bool* decided;
  };
  const Case cases[] = {{"all owned", true, nullptr},
                        {"won", false, &GUI_ControllerState::missionSuccess},
                        {"lost", false, &GUI_ControllerState::missionfailed},
                        {"down", false, &GUI_ControllerState::missionrelive}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    store.deleteAll();
    GUI_ControllerState::resetStatics();
    if (c.allOwned) owning({2, 3, 4});
    loadBattle();
    // Raised once the battle is running, so the airdrop has to notice it at the offer and not just
    // at the load.
    if (c.decided) *c.decided = true;
    // Five seconds more than cover the close button's two and the interstitial's two, so a wrongly
    // made offer would also show up as a "119" request.
    stepSeconds(setKongTou::kOfferSeconds + 5);
    EXPECT_FALSE(shown(kongTou()->m_objWithKongTou));
    EXPECT_EQ(requestsOf("119"), 0);
    plugin->clearCalls();
  }
  // The flags are static and would otherwise leave the next test with a decided battle.
  GUI_ControllerState::resetStatics();
}

TEST_F(Airdrop, VideoIconFollowsItsSwitch) {
  for (const char* state : {"1", "0"}) {
    // Set before the battle loads, so that the check made there sees it.
    plugin->states["303"] = state;
    loadBattle();
    // The icon sits on the hidden panel: its own switch is what the check sets.
    ASSERT_NE(kongTou()->m_objWithVideoImage.get(), nullptr);
    // activeSelf, because the hidden panel would make activeInHierarchy false for both states.
    // State "1" turns the icon off.
    EXPECT_EQ(kongTou()->m_objWithVideoImage->activeSelf(), std::string(state) != "1") << state;
  }
}

TEST_F(Airdrop, ARewardThatComesTooLateLendsNothing) {
  // After the battle has gone (the player left while the video played) ...
  loadBattle();
  stepSeconds(setKongTou::kOfferSeconds + 0.1);
  kongTou()->videoWithKongTou();
  // The battle that asked is gone before its reward arrives, so no gun may be unlocked and no note
  // written.
  load("Menu", [](engine::Scene&) {});
  FakePlugin::sendCallQel("51|1");
  e.step();
  EXPECT_EQ(get(keys::gunUnlock(2)), 0);
  EXPECT_EQ(get(placements::kTrialGunKey), 0);
  // ... and in the next battle, which did not ask for it.
  loadBattle();
  kongTou()->videoWithKongTou();
  load("Menu", [](engine::Scene&) {});
  FakePlugin::sendCallQel("51|1");
  e.step();
  EXPECT_EQ(get(keys::gunUnlock(2)), 0);
}

TEST_F(Airdrop, OneLoanPerBattleEvenForASecondReward) {
  loadBattle();
  watchTheAirdropVideo();
  // Gun 2 is on loan by now, so a second loan would pick gun 3, the next one missing.
  kongTou()->videoWithKongTou();
  FakePlugin::sendCallQel("51|1");
  e.step();
  EXPECT_EQ(get(keys::gunUnlock(2)), 1);
  EXPECT_EQ(get(keys::gunUnlock(3)), 0) << "the open loan refuses a second gun";
}

TEST_F(Airdrop, ALoanLeftByARunThatDiedIsTakenBack) {
  // The process ended inside its battle: the gun is stored owned, the loan still noted.
  set(keys::gunUnlock(3), 1);
  set(placements::kTrialGunKey, 3);
  set(keys::gunUnlock(2), 1);  // bought: never taken
  struct Case {
    const char* where;
    std::function<void()> start;
  };
  // Both ways back into the game must clear the loan, since either may come first after the
  // process died.
  const Case cases[] = {
      {"at the next start of the game",
       [&] {
         load("Start", [](engine::Scene& s) {
           s.createObject("MySelfAdsManager")->addComponent<MySelfAdsManager>();
         });
       }},
      {"at the next battle", [&] { loadBattle(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    set(keys::gunUnlock(3), 1);
    set(placements::kTrialGunKey, 3);
    // The lines above restore the same leftover loan for each row, as the row before has already
    // cleared it.
    c.start();
    EXPECT_EQ(get(keys::gunUnlock(3)), 0);
    EXPECT_EQ(get(placements::kTrialGunKey), 0);
    EXPECT_EQ(get(keys::gunUnlock(2)), 1);
  }
}

TEST_F(Airdrop, TheStoredLoanNoteAgreesWithOwnership) {
  EXPECT_FALSE(placements::lendTrialGun(1)) << "gun 1 is never lent";
  // Only guns 2 to 4 can be lent, so 5 is refused like 1.
  EXPECT_FALSE(placements::lendTrialGun(5));
  set(keys::gunUnlock(4), 1);
  EXPECT_FALSE(placements::lendTrialGun(4)) << "owned";
  EXPECT_EQ(get(placements::kTrialGunKey), 0);
  EXPECT_TRUE(placements::lendTrialGun(3));
  EXPECT_FALSE(placements::lendTrialGun(2)) << "one loan at a time";
  EXPECT_FALSE(placements::returnTrialGun(2)) << "not the gun on loan";
  EXPECT_EQ(get(keys::gunUnlock(3)), 1);
  // Clears the note but leaves the gun unlocked, so the later returns find no loan and gun 3 stays
  // owned.
  placements::keepGunForGood(3);
  EXPECT_FALSE(placements::returnTrialGun(3));
  EXPECT_EQ(get(keys::gunUnlock(3)), 1);
  EXPECT_EQ(placements::returnAnyTrialGun(), 0);
  set(placements::kTrialGunKey, 9);  // not a number the game writes
  // A note outside the lendable guns returns nothing, yet it is reset to 0 so that it can't block
  // later loans.
  EXPECT_EQ(placements::returnAnyTrialGun(), 0);
  EXPECT_EQ(get(placements::kTrialGunKey), 0);
}

}  // namespace
}  // namespace test
