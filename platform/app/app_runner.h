// Runs the `fps` executable: parses the command line, sets up the engine and its modules.
#pragma once

#include <functional>
#include <string>

#include "platform/app/app_options.h"

namespace engine {

class Engine;

// What the game brings to the runner.
struct GameDefinition {
  std::string appName = "fps";  // the store lives under $XDG_DATA_HOME/<appName>/
  std::string startScene;       // used when --scene is not given
  std::function<void(Engine&)> registerScenes;
};

// Exit codes: 0 success, 1 a failure while running, 2 a bad command line or bad file.
int runMain(int argc, char** argv, const GameDefinition& game);
int runGame(const RunOptions& options, const GameDefinition& game);
int runPrefsCommand(const PrefsCommand& command, const GameDefinition& game);

}  // namespace engine
