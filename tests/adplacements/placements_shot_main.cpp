// Manual look at the battle's ad panels (not a test): the battle with the desktop ad plugin and
// no soldiers, so the player lives to see the airdrop offer a minute in.
//   xvfb-run -a -s '-screen 0 1280x720x24' placements_shot --ads-config FILE --dt 0.05
//       --frames 1270 [--win-at SECONDS] --screenshot OUT.png
#include <memory>

#include "adplacements/my_self_ads_manager.h"
#include "battle/game_controller.h"
#include "battle/gui_controller.h"
#include "platform/app/app_runner.h"
#include "platform/app/extra_options.h"
#include "platform/bridge/bridge_module.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "scenes/game_scenes.h"
#include "tools/adsim/ad_sim_app.h"

namespace {

float& winAt() {
  static float seconds = -1;  // game seconds at which the mission is won; < 0: never
  return seconds;
}

// Nobody shoots the player while the picture is taken; the mission is won when asked.
class Calm : public engine::Component {
 public:
  void update() override {
    for (engine::GameObject* soldier : engine::findGameObjectsWithTag("Flesh")) {
      soldier->setActive(false);
    }
    if (winAt() >= 0 && engine::Time::timeSinceLevelLoad() >= winAt()) {
      GUI_Controller::KilledAnimals = GameController::enemiesShouldDie;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  adsim::addCommandLineOptions();
  engine::addExtraOption(
      {"--win-at", "SECONDS", "win the mission at this game time", [](const std::string& v) {
         winAt() = std::stof(v);
         return std::string();
       }});
  engine::GameDefinition game;
  game.appName = "fps";
  game.startScene = "AirdropShot";
  game.registerScenes = [](engine::Engine& engine) {
    scenes::registerGameScenes(engine);
    engine.registerScene("AirdropShot", [](engine::Scene& s) {
      // The SDK starter, as the start-up scene leaves it: the rating prompt needs its counters.
      s.createObject("MySelfAdsManager")->addComponent<MySelfAdsManager>();
      scenes::buildBattleScene(s);
      s.createObject("Calm")->addComponent<Calm>();
    });
    engine.addModule(std::make_unique<engine::BridgeModule>());
    adsim::installChosenPlugin();
  };
  return engine::runMain(argc, argv, game);
}
