// The whole game with a scripted plugin, played by taps: every placement asks for its ad at
// its moment, in order, from the start-up through a battle and back to the menu.
#include "adplacements/banner_band.h"
#include "adplacements/touch_kit_banner_clearance.h"
#include "battle/game_controller.h"
#include "battle/gui_controller.h"
#include "game/stored_keys.h"
#include "platform/bridge/bridge_module.h"
#include "platform/bridge/plugin_registry.h"
#include "platform/core/screen.h"
#include "platform/touchkit/touch_layout.h"
#include "scenes/game_scenes.h"
#include "sdk/my_zentri_ads_manager.h"
#include "sdk/zentri_call_sdk.h"
#include "tests/adplacements/placements_fixture.h"
#include "tests/frontend/menu_run.h"

namespace test {
namespace {

using Codes = std::vector<std::string>;

// The plugin first, then the game: the statics are reset before the game's engine exists.
struct ScriptedPlugin {
  ScriptedPlugin() {
    resetPlacementStatics();
    plugin->states["310"] = "1";  // the rating prompt's switch
    engine::PluginRegistry::add(ZentriCallSDK::kPluginClassName, plugin);
  }
  ~ScriptedPlugin() { resetPlacementStatics(); }
  std::shared_ptr<FakePlugin> plugin = std::make_shared<FakePlugin>();
};

class GameFlow : public ::testing::Test, protected ScriptedPlugin {
 protected:
  GameFlow() { run.engine().addModule(std::make_unique<engine::BridgeModule>()); }

  // The plugin requests made since the last look, in order.
  Codes newRequests() {
    const Codes all = plugin->requests();
    Codes out(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return out;
  }
  void tapOrFail(const char* label) { ASSERT_TRUE(run.tap(label)) << label; }
  // A button that loads a scene at once takes its own object with it, so the tap can't be
  // seen to reach it: it must be offered, and the scene tells the rest.
  void tapToLeave(const char* label, const char* scene) {
    ASSERT_TRUE(run.offered(label)) << label;
    run.tap(label);
    ASSERT_EQ(run.scene(), scene) << label;
  }
  // From the start-up scene to the menu, its first ads looked at.
  void startTheGame() {
    run.load(scenes::kStartupScene);
    run.stepSeconds(1.5);
    ASSERT_EQ(run.scene(), "MainMenu");
    // The handshake with its splash, the menu's native ad, the first interstitial at 1 s.
    EXPECT_EQ(newRequests(), (Codes{"800", "103", "500", "201", "120"}));
  }
  // The menu's way into the first level's battle.
  void intoTheBattle() {
    for (const char* label : {"开始游戏", "进入", "1", "开始"}) {
      tapOrFail(label);
      run.stepSeconds(0.3);
    }
    run.stepSeconds(1.2);
    ASSERT_EQ(run.scene(), "GamePlay1");
    // The menu page's native ad closes with the page, the menu's banner with the menu; the
    // battle's native ad is placed at once.
    EXPECT_EQ(newRequests(), (Codes{"906", "112", "200"}));
    EXPECT_FALSE(ZentriCallSDK::m_BannerOpened) << "the battle's bottom banner is on";
  }

  MenuRun run;
  std::size_t seen = 0;
};

TEST_F(GameFlow, MenuBattlePauseAndSuccessAskForTheirAdsInOrder) {
  startTheGame();
  intoTheBattle();

  tapOrFail("暂停");
  EXPECT_EQ(newRequests(), (Codes{"906", "112"})) << "native ad and banner closed at once";
  run.stepSeconds(2.1);  // the game stands still; the interstitial's delay runs in real time
  EXPECT_EQ(newRequests(), Codes{"121"});

  tapOrFail("继续游戏");
  EXPECT_EQ(newRequests(), Codes{"200"});
  EXPECT_FALSE(ZentriCallSDK::m_BannerOpened) << "the bottom banner is back";

  GUI_Controller::KilledAnimals = GameController::enemiesShouldDie;
  run.stepSeconds(0.2);
  EXPECT_EQ(newRequests(), (Codes{"906", "112"}));
  EXPECT_TRUE(run.shown("haoPing")) << "the rating prompt after the mission";
  run.stepSeconds(3.0);  // 1 s to the success panel, then the interstitial's own 2 s
  EXPECT_EQ(newRequests(), Codes{"122"});

  tapOrFail("去好评");
  EXPECT_EQ(newRequests(), Codes{"907"});
  FakePlugin::sendCallQel("151");  // back from the store's rating page
  run.stepSeconds(0.1);
  EXPECT_EQ(run.get(keys::gunUnlock(2)), 1);
  EXPECT_EQ(run.get(keys::kIsCanShow), 1);
  EXPECT_TRUE(run.shown("haoPingCallBack"));
  tapOrFail("好的");

  tapToLeave("返回菜单", "MainMenu");
  run.stepSeconds(2.1);
  // Leaving closes the battle's native ad and banner; the menu's native ad; the interstitial.
  EXPECT_EQ(newRequests(), (Codes{"906", "112", "201", "124"}));
}

TEST_F(GameFlow, FailureAndTheGunScreenAskForTheirAds) {
  startTheGame();
  tapToLeave("枪械商店", "Shop");
  run.stepSeconds(2.1);
  EXPECT_EQ(newRequests(), (Codes{"906", "112", "118"})) << "the gun screen's interstitial";
  tapToLeave("返回", "MainMenu");
  run.stepSeconds(0.2);
  EXPECT_EQ(newRequests(), Codes{"201"}) << "the menu's native ad again";

  intoTheBattle();
  GUI_Controller::missionrelive = true;  // the player's death fade has ended
  run.stepSeconds(0.1);
  EXPECT_EQ(newRequests(), (Codes{"906", "112"}));
  EXPECT_TRUE(run.shown("haoPing"));
  run.stepSeconds(2.1);
  EXPECT_EQ(newRequests(), Codes{"123"});
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class BannerRoom : public ::testing::Test, protected ScriptedPlugin {};

// With the bottom banner on, every touch control and the HUD's read-outs lie clear of it, on a
// wide and on a tall screen; with banners off the controls are back where they were.
TEST_F(BannerRoom, TheBattlesControlsAndReadOutsStayClearOfTheBottomBanner) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    MenuRun run(w, h);
    run.engine().addModule(std::make_unique<engine::BridgeModule>());
    run.load("GamePlay1");
    auto* kit = run.find("TouchControls")->getComponent<engine::TouchLayout>();
    ASSERT_NE(kit, nullptr);
    run.stepSeconds(0.1);
    ASSERT_EQ(placements::bannerBands().size(), 1u) << "the battle's bottom banner is on";
    const engine::Rect band = placements::bannerBands()[0];
    for (const engine::Rect& control : kit->controlRects()) {
      EXPECT_FALSE(overlap(control, band)) << control.x << "," << control.y;
    }
    for (engine::Rect plate : run.engine().findObjectOfType<GUI_Controller>()->hudScreenRects()) {
      plate.y = static_cast<float>(h) - plate.yMax();  // from the bottom, as the band
      EXPECT_FALSE(overlap(plate, band)) << "a read-out under the banner";
      for (const engine::Rect& control : kit->controlRects()) {
        EXPECT_FALSE(overlap(plate, control)) << "a read-out under a control";
      }
    }
    auto* clearance = kit->getComponent<TouchKitBannerClearance>();
    ASSERT_NE(clearance, nullptr);
    const float lift = clearance->lifted();
    EXPECT_GT(lift, 0) << "the stick's touch zone reaches the banner's width at every size";
    const float stickY = kit->controlRects()[0].y;
    MyZentriAdsManager::Instance()->CloseBanner();
    run.stepSeconds(0.1);
    ASSERT_TRUE(placements::bannerBands().empty());
    EXPECT_EQ(clearance->lifted(), 0) << "banners off: the kit back in its place";
    EXPECT_NEAR(kit->controlRects()[0].y, stickY - lift * kit->scale(), 0.5f);
  }
}

}  // namespace
}  // namespace test
