// The first scene: the age notice, then the loading indicator, then the main menu.
#include "adplacements/initialize_sdk.h"
#include "adplacements/loading_bar.h"
#include "adplacements/my_self_ads_manager.h"
#include "game/prefs.h"
#include "platform/core/engine.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "scenes/game_scenes.h"
#include "scenes/ui_kit.h"

using engine::GameObject;
using scenes::ui::Place;

namespace scenes {

// Both panels are built up front on one canvas, and InitializeSDK receives pointers to them at the
// end.
void buildStartupScene(engine::Scene& scene) {
  scene.createObject("Prefs")->addComponent<Prefs>();
  // The SDK starter: the plugin handshake, the splash and the first ads; kept for the process.
  scene.createObject("MySelfAdsManager")->addComponent<MySelfAdsManager>();
  GameObject* canvas = ui::canvas(scene, "Canvas", 0);
  // Parent of the advice texts and of the progress bar, so hiding this one object hides them all.
  GameObject* notice = ui::fullPanel(*canvas, "Notice", {0.06f, 0.08f, 0.12f, 1});
  ui::text(*notice, "Title", "健康游戏忠告", 40, Place{{0.5f, 0.5f}, {0, 150}, {600, 60}});
  ui::text(*notice, "Advice",
           "抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n"
           "适度游戏益脑，沉迷游戏伤身。\n合理安排时间，享受健康生活。",
           28, Place{{0.5f, 0.5f}, {0, -20}, {700, 240}});
  GameObject* track = ui::panel(*notice, "ProgressTrack", Place{{0.5f, 0}, {0, 70}, {600, 14}},
                                {0.2f, 0.22f, 0.26f, 1});
  // Starts at the same 600 by 14 as its track, so at full size it covers it exactly. LoadingBar
  // sits on the coloured strip itself, not on the track.
  ui::panel(*track, "Progress", Place{{0.5f, 0.5f}, {0, 0}, {600, 14}}, {0.95f, 0.65f, 0.15f, 1})
      ->addComponent<LoadingBar>();
  GameObject* loading = ui::fullPanel(*canvas, "Loading", {0.06f, 0.08f, 0.12f, 1}, false);
  ui::text(*loading, "Label", "加载中...", 32, Place{{0.5f, 0.5f}, {0, 40}, {400, 60}});
  GameObject* bar =
      ui::panel(*loading, "Bar", Place{{0.5f, 0.5f}, {0, -30}, {600, 24}}, {0.2f, 0.22f, 0.26f, 1});
  // Matches Bar's 600 by 24 and, unlike Progress, gets no LoadingBar.
  ui::panel(*bar, "Fill", Place{{0.5f, 0.5f}, {0, 0}, {600, 24}}, {0.95f, 0.65f, 0.15f, 1});
  // Created after the panels because it needs both. The fields are set once addComponent has
  // returned, so code that runs during the attach can't rely on them yet.
  auto* sdk = scene.createObject("InitializeSDK")->addComponent<InitializeSDK>();
  sdk->Notice = notice;
  sdk->Loading = loading;
}

}  // namespace scenes
