// The `fps` executable: the game's scenes on the engine's runner.
#include "platform/app/app_runner.h"
#include "scenes/game_scenes.h"

int main(int argc, char** argv) {
  engine::GameDefinition game;
  game.appName = "fps";
  game.startScene = scenes::kStartupScene;
  game.registerScenes = scenes::registerGameScenes;
  return engine::runMain(argc, argv, game);
}
