// The gun shop: paging, buying with coins, the video and unlock-all paths, choosing a gun.
#include <gtest/gtest.h>

#include "frontend/gun_purchase.h"
#include "frontend/menu_controller1.h"
#include "platform/core/game_object.h"
#include "platform/gui/ui_text.h"
#include "sdk/ad_call_log.h"
#include "sdk/my_ads_manager.h"
#include "tests/frontend/menu_run.h"
#include "tests/support/log_capture.h"

namespace {

using test::MenuRun;

// Reads the text the controller last wrote for the page in front, so the shop must be loaded.
// Without a controller there is nothing to read.
std::string priceShown(MenuRun& run) {
  return run.controller()->price->text;
}

// Which gun's name shows, 1-4 (0: none or several).
int cardShown(MenuRun& run) {
  int shown = 0;
  for (int i = 1; i <= 4; ++i) {
    // A second visible card turns the result to -1, and it stays there for further ones. With
    // cards 2 and 3 showing it goes 0, 2, -1, and the function returns 0.
    if (run.shown("GunCard" + std::to_string(i))) shown = shown ? -1 : i;
  }
  return shown < 0 ? 0 : shown;
}

// Counts from the first page, where a freshly loaded shop opens: gun 3 takes two taps, gun 1 none.
// Called from another page it would land too far on.
void pageTo(MenuRun& run, int gun) {
  for (int i = 1; i < gun; ++i) ASSERT_TRUE(run.tap("NextGun"));
}

TEST(Shop, BuyingGun2With1000CoinsLeavesTheRestAndOwnsIt) {
  MenuRun run;
  run.set("Cash", 1000);
  run.load("Shop");
  pageTo(run, 2);
  EXPECT_TRUE(run.shown("BuyGun"));
  EXPECT_TRUE(run.shown("GunLocked"));
  ASSERT_TRUE(run.tap("购买"));
  // Gun 2 costs 800, so 1000 coins leave 200.
  EXPECT_EQ(run.get("Cash"), 200);
  EXPECT_EQ(run.get("gun2Unlock"), 1);
  EXPECT_TRUE(run.shown("SelectGun"));
  EXPECT_FALSE(run.shown("BuyGun"));
  EXPECT_FALSE(run.shown("GunLocked"));
  // No frame is stepped after the purchase, so the coin text must be right at once.
  EXPECT_EQ(run.find("CoinsText")->getComponent<engine::UIText>()->text, "200");
}

TEST(Shop, PurchaseNeedsThePriceInCoins) {
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  // The pair marks the limit: exactly the price is enough and leaves 0, one coin less buys nothing
  // and takes nothing.
  for (const Case c : {Case{500, true, 0}, Case{499, false, 499}}) {
    SCOPED_TRACE(c.coins);
    MenuRun run;
    run.set("Cash", c.coins);
    run.load("Shop");
    // The price list counts from 0, so gun 2 is at index 1.
    run.controller()->prices[1] = "500";
    pageTo(run, 2);
    ASSERT_TRUE(run.tap("购买"));
    EXPECT_EQ(run.get("Cash"), c.left);
    EXPECT_EQ(run.get("gun2Unlock"), c.bought ? 1 : 0);
    EXPECT_EQ(run.shown("NotEnoughCoins"), !c.bought);
    EXPECT_EQ(run.shown("SelectGun"), c.bought);
  }
}

TEST(Shop, TheNotEnoughCoinsToastGoesAwayByItself) {
  MenuRun run;
  run.load("Shop");
  pageTo(run, 3);
  ASSERT_TRUE(run.tap("购买"));
  EXPECT_TRUE(run.shown("NotEnoughCoins"));
  run.stepSeconds(2.5);
  EXPECT_FALSE(run.shown("NotEnoughCoins"));
}

TEST(Shop, APriceThatIsNoWholeNumberBuysNothing) {
  // One text for each way to fail: letters, nothing, a fraction, a minus sign, a space between
  // digits, and a number beyond the 32-bit range. The minus sign matters most, since subtracting
  // -100 would add coins.
  for (const char* price : {"abc", "", "1.5", "-100", "12 3", "99999999999"}) {
    SCOPED_TRACE(price);
    MenuRun run;
    run.set("Cash", 5000);
    run.load("Shop");
    run.controller()->prices[2] = price;
    pageTo(run, 3);
    test::LogCapture log;
    ASSERT_TRUE(run.tap("购买"));
    EXPECT_EQ(run.get("Cash"), 5000);
    EXPECT_EQ(run.get("gun3Unlock"), 0);
    EXPECT_TRUE(run.shown("NotEnoughCoins"));
    // A bad price is logged once per attempt, while the player sees the same toast as for too few
    // coins.
    EXPECT_EQ(log.errors, 1);
  }
}

TEST(Shop, AnOwnedGunCannotBeBoughtAgain) {
  MenuRun run;
  run.set("Cash", 5000);
  run.set("gun4Unlock", 1);
  // No scene is loaded here: the purchase works on the preferences alone. Ownership decides first,
  // so the 5000 coins, enough for the price of 2500, stay untouched.
  EXPECT_EQ(purchaseGun(4, "2500"), GunPurchase::AlreadyOwned);
  EXPECT_EQ(run.get("Cash"), 5000);
  // Spaces around the number are accepted, unlike one between its digits. 5000 - 1500 leaves 3500.
  EXPECT_EQ(purchaseGun(3, "  1500 "), GunPurchase::Bought);
  EXPECT_EQ(run.get("Cash"), 3500);
}

TEST(Shop, PagingStopsAtTheFirstAndTheFourthGun) {
  MenuRun run;
  run.load("Shop");
  MenuController1& c = *run.controller();
  EXPECT_EQ(cardShown(run), 1);
  EXPECT_EQ(priceShown(run), "0");
  ASSERT_TRUE(run.tap("PrevGun"));
  // The index counts from 0 and stops at the ends without wrapping: going back from gun 1 stays at
  // 0, going on from gun 4 stays at 3.
  EXPECT_EQ(c.gunIndex, 0);
  EXPECT_EQ(cardShown(run), 1);
  const char* prices[] = {"0", "800", "1500", "2500"};
  for (int gun = 2; gun <= 4; ++gun) {
    ASSERT_TRUE(run.tap("NextGun"));
    EXPECT_EQ(cardShown(run), gun);
    EXPECT_EQ(priceShown(run), prices[gun - 1]);
  }
  ASSERT_TRUE(run.tap("NextGun"));
  EXPECT_EQ(c.gunIndex, 3);
  EXPECT_EQ(cardShown(run), 4);
  // Three taps would reach the first gun from the last. The two extra ones must have no effect.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(run.tap("PrevGun"));
  EXPECT_EQ(c.gunIndex, 0);
  EXPECT_EQ(cardShown(run), 1);
  EXPECT_EQ(priceShown(run), "0");
  // Gun 1 is always owned: only select is offered.
  EXPECT_TRUE(run.shown("SelectGun"));
  EXPECT_FALSE(run.shown("BuyGun"));
  EXPECT_FALSE(run.shown("VideoUnlock"));
}

TEST(Shop, TheShownGunTurnsOnTheStand) {
  MenuRun run;
  run.load("Shop");
  pageTo(run, 3);
  run.engine().step();  // the stand follows the page in the next frame
  EXPECT_FALSE(run.shown("GunModel1"));
  EXPECT_TRUE(run.shown("GunModel3"));
  const engine::Quat before = run.find("GunModel3")->transform().localRotation();
  run.stepSeconds(1);
  EXPECT_NE(run.find("GunModel3")->transform().localRotation(), before);
}

TEST(Shop, TheVideoUnlocksTheGunShownWhenItWasAskedFor) {
  MenuRun run;
  run.load("Shop");
  pageTo(run, 3);
  ASSERT_TRUE(run.tap("看视频解锁"));
  ASSERT_FALSE(sdk::adCallLog().empty());
  EXPECT_EQ(sdk::adCallLog().back(), "ShowAVideo 50");
  // Asking for the video unlocks nothing yet. The gun is granted when the video closes.
  EXPECT_EQ(run.get("gun3Unlock"), 0);
  ASSERT_NE(MyAdsManager::m_MyCurrentVideo, nullptr);
  MyAdsManager::m_MyCurrentVideo->Close();  // the plugin reports the reward
  EXPECT_EQ(run.get("gun3Unlock"), 1);
  EXPECT_TRUE(run.shown("SelectGun"));
  EXPECT_FALSE(run.shown("VideoUnlock"));
  // Still owned after leaving the shop and coming back.
  run.load("MainMenu");
  run.load("Shop");
  pageTo(run, 3);
  EXPECT_TRUE(run.shown("SelectGun"));
  EXPECT_FALSE(run.shown("BuyGun"));
}

TEST(Shop, AVideoRewardThatArrivesAfterTheShopHasGoneStillUnlocks) {
  MenuRun run;
  run.load("Shop");
  pageTo(run, 4);
  ASSERT_TRUE(run.tap("看视频解锁"));
  // This shared pointer keeps the video alive while the shop and its controller are destroyed by
  // the scene load. The reward must therefore reach the preferences without the controller.
  std::shared_ptr<MyADBase> video = MyAdsManager::m_MyCurrentVideo;
  ASSERT_NE(video, nullptr);
  run.load("MainMenu");
  video->Close();
  EXPECT_EQ(run.get("gun4Unlock"), 1);
}

TEST(Shop, UnlockPathsWithoutCoins) {
  MenuRun run;
  run.load("Shop");
  MenuController1& c = *run.controller();
  pageTo(run, 2);
  // Takes no gun number: it unlocks the one on the page in front, here gun 2.
  c.ReleaseGunonADD();
  EXPECT_EQ(run.get("gun2Unlock"), 1);
  EXPECT_TRUE(run.shown("SelectGun"));
  c.UnlockAllGun();
  // The unlock-all path writes the key of gun 1 as well, although that gun counts as owned without
  // it.
  for (int gun = 1; gun <= 4; ++gun) EXPECT_EQ(run.get("gun" + std::to_string(gun) + "Unlock"), 1);
  EXPECT_EQ(run.get("Cash"), 0);
}

TEST(Shop, SelectStoresTheGunAndReturnsToTheMenu) {
  MenuRun run;
  run.set("gun2Unlock", 1);
  run.load("Shop");
  pageTo(run, 2);
  run.tap("选择");  // the tap's button goes with the scene it leaves
  // The scene change takes effect in the next frame, so the checks have to wait for it.
  run.engine().step();
  EXPECT_EQ(run.get("selectedGun"), 2);
  EXPECT_EQ(run.scene(), "MainMenu");
}

TEST(Shop, CoinsShowInBothScenesKillsOnlyInTheMenu) {
  MenuRun run;
  run.set("Cash", 345);
  run.set("KillEnemies", 12);
  run.load("MainMenu");
  EXPECT_EQ(run.find("CoinsText")->getComponent<engine::UIText>()->text, "345");
  EXPECT_EQ(run.find("KillsText")->getComponent<engine::UIText>()->text, "12");
  run.tap("枪械商店");
  run.engine().step();
  ASSERT_EQ(run.scene(), "Shop");
  EXPECT_EQ(run.find("CoinsText")->getComponent<engine::UIText>()->text, "345");
  EXPECT_EQ(run.find("KillsText"), nullptr);
  // Coins earned elsewhere show up on the next frame.
  run.set("Cash", 400);
  // The text is refreshed every frame from the stored coins, so a change made behind the shop's
  // back needs no notice to it.
  run.engine().step();
  EXPECT_EQ(run.find("CoinsText")->getComponent<engine::UIText>()->text, "400");
  run.tap("返回");
  run.engine().step();
  EXPECT_EQ(run.scene(), "MainMenu");
}

}  // namespace
