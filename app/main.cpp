// The `fps` executable: the game's scenes on the engine's runner, with the plugin bridge and,
// when chosen, the desktop stand-in of the ad plugin.
#include <memory>

#include "adplacements/compliance_panels.h"
#include "bot/bot.h"
#include "platform/app/app_runner.h"
#include "platform/bridge/bridge_module.h"
#include "platform/core/engine.h"
#include "scenes/game_scenes.h"
#include "sdk/ad_config_download.h"
#include "tools/adsim/ad_sim_app.h"

int main(int argc, char** argv) {
  adsim::addCommandLineOptions();
  AdConfigDownload::addCommandLineOptions();
  bot::addCommandLineOptions();
  engine::GameDefinition game;
  game.appName = "fps";
  game.startScene = scenes::kStartupScene;
  game.registerScenes = [](engine::Engine& engine) {
    scenes::registerGameScenes(engine);
    placements::registerComplianceScenes(engine);
    // Plugin messages reach their objects before the frame's updates.
    engine.addModule(std::make_unique<engine::BridgeModule>());
    adsim::installChosenPlugin();
    AdConfigDownload::install(engine);
    bot::install(engine);
  };
  return engine::runMain(argc, argv, game);
}
