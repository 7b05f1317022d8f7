/*
 * Turns the command line into help text, a preferences command that touches only the store, or a
 * game run. A run settles its asset folder, scene name, dump target, modules, input script and
 * recorder in that order, and each of them can end it early. Only then is the preferences store
 * attached, the scene loaded and the loop entered. Recording, dump and screenshot are finished
 * while the engine still lives; after that the engine is destroyed and the store detached.
 */
#include "platform/app/app_runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/app/application.h"
#include "platform/app/cli_text.h"
#include "platform/app/collider_taps.h"
#include "platform/app/run_recording.h"
#include "platform/app/state_dump.h"
#include "platform/assets/asset_folders.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_path.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_module.h"
#include "platform/window/window_module.h"

namespace engine {
namespace {

constexpr int kExitOk = 0;
// Also the result of a scripted run whose taps missed; a failed window or screenshot returns 1
// instead.
constexpr int kExitUsage = 2;

// One line on standard error, whatever bytes a bad file or argument put into the message.
int usageError(const std::string& message) {
  std::fprintf(stderr, "fps: %s\n", printableLine(message).c_str());
  return kExitUsage;
}

// An explicit path wins; otherwise the location follows from the game's appName. The caller owns
// the store.
std::unique_ptr<PrefsStore> openStore(const std::optional<std::string>& path,
                                      const GameDefinition& game) {
  if (path) return std::make_unique<PrefsStore>(*path);
  return std::make_unique<PrefsStore>(defaultPrefsPath(game.appName));
}

// Opens the dump target up front so a bad path fails before the run, not after it.
struct DumpTarget {
  std::optional<std::ofstream> file;
  bool toStdout = false;
  // No path counts as success and leaves write() with nothing to do. An existing file is emptied
  // here, so its old content is gone even if the run stops later.
  bool open(const std::optional<std::string>& path) {
    if (!path) return true;
    if (*path == "-") return toStdout = true;
    file.emplace(*path, std::ios::out | std::ios::trunc);
    return file->is_open();
  }
  void write(const std::string& text) {
    if (toStdout) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      std::fflush(stdout);
    } else if (file) {
      *file << text;
      file->flush();
    }
  }
};

// Hands the game's frame-rate request to the window.
class AppServicesModule final : public EngineModule {
 public:
  explicit AppServicesModule(RenderModule& render) : render_(render) {}
  // A rate the game sets during a frame is passed on when that frame ends. Comparing first means
  // the renderer is called only when the two values differ.
  void endFrame(Engine&) override {
    if (Application::targetFrameRate() != render_.targetFrameRate()) {
      render_.setTargetFrameRate(Application::targetFrameRate());
    }
  }

 private:
  RenderModule& render_;
};

// The facilities, in the order they join each frame: the window's events come first so input
// reads them the same frame; the GUI draws into the renderer's overlay.
struct Modules {
  // Both pointers are borrowed from modules the engine holds, so neither may be used once runGame
  // has reset the engine.
  RenderModule* render = nullptr;
  InputModule* input = nullptr;
};

// Gives nullopt only when the windowed modules can't be set up. The renderer has to exist before
// the GUI and the app services, because one takes its overlay and the other a reference to it.
std::optional<Modules> installModules(Engine& engine, const RunOptions& options) {
  Modules m;
  WindowModule* window = nullptr;
  if (options.headless) {
    m.render = engine.addModule(RenderModule::createHeadless(options.width, options.height));
  } else {
    WindowConfig config;
    config.title = "火线突击";
    config.width = options.width;
    config.height = options.height;
    std::optional<WindowedModules> windowed = addWindowedModules(engine, config);
    if (!windowed) return std::nullopt;
    window = windowed->window;
    m.render = windowed->render;
  }
  m.input = engine.addModule(std::make_unique<InputModule>());
  if (window) {
    // Copies the input pointer into the sink, since the local `m` is gone after this function
    // returns. Quit and focus events act on the engine and are still pushed to the input module
    // like the others.
    window->setEventSink([&engine, input = m.input](const InputEvent& event) {
      if (event.type == InputEventType::Quit) engine.quit();
      if (event.type == InputEventType::FocusGained) engine.applicationFocus(true);
      if (event.type == InputEventType::FocusLost) engine.applicationFocus(false);
      input->push(event);
    });
  }
  engine.addModule(std::make_unique<PhysicsWorld>());
  engine.addModule(std::make_unique<GuiModule>(&m.render->overlay()));
  engine.addModule(std::make_unique<ColliderTapModule>());
  AudioConfig audio;
  audio.backend = options.headless ? AudioBackendKind::Silent : AudioBackendKind::OpenAl;
  engine.addModule(std::make_unique<AudioModule>(audio));
  engine.addModule(std::make_unique<AppServicesModule>(*m.render));
  return m;
}

}  // namespace

// Works on the store directly, without an engine or PlayerPrefs. Get passes 0 as the fallback for
// a key that isn't there and still exits with 0.
int runPrefsCommand(const PrefsCommand& command, const GameDefinition& game) {
  std::unique_ptr<PrefsStore> store = openStore(command.prefsPath, game);
  if (!store->error().empty()) return usageError("the preferences file can't be used");
  switch (command.action) {
    case PrefsCommand::Action::List:
      for (const auto& [key, value] : store->keys()) std::printf("%s %d\n", key.c_str(), value);
      break;
    case PrefsCommand::Action::Get:
      std::printf("%d\n", store->getInt(command.key, 0));
      break;
    case PrefsCommand::Action::Set:
      store->setInt(command.key, command.value);
      break;
  }
  return kExitOk;
}

int runGame(const RunOptions& options, const GameDefinition& game) {
  // Before the scenes register: a prefab made then already reads the modder's files.
  if (options.assetsDir) {
    // With an error_code a path that can't be examined counts as not being a folder, where the
    // other overload would throw.
    std::error_code ec;
    if (!std::filesystem::is_directory(*options.assetsDir, ec)) {
      return usageError("--assets: '" + *options.assetsDir + "' is not a folder");
    }
    setModAssetFolder(*options.assetsDir);
  }
  EngineConfig config;
  config.frameDelta = options.dt;
  // Only a window without an explicit frame delta follows the wall clock. Otherwise each frame
  // advances by dt: 120 frames at the default 1/60 make 2 seconds of game time.
  config.realTime = !options.headless && !options.dtGiven;
  // Quitting runs every onDisable and onDestroy: the engine goes before the store is detached,
  // so what they store still reaches the file.
  auto owned = std::make_unique<Engine>(config);
  Engine& engine = *owned;
  if (game.registerScenes) game.registerScenes(engine);

  // Looked up after registerScenes, which is what gives the engine its scenes.
  std::string scene = options.scene.value_or(game.startScene);
  if (!engine.hasScene(scene)) {
    std::string known;
    for (const std::string& name : engine.sceneNames()) known += (known.empty() ? "" : ", ") + name;
    return usageError("there is no scene named '" + scene + "' (scenes: " + known + ")");
  }
  DumpTarget dump;
  if (!dump.open(options.dumpState)) {
    return usageError("can't write the state dump to '" + *options.dumpState + "'");
  }

  std::optional<Modules> modules = installModules(engine, options);
  if (!modules) {
    std::fprintf(stderr, "fps: no window could be opened (try --headless)\n");
    return 1;
  }
  if (options.inputFile) {
    if (auto problem = inputFileProblem(*options.inputFile)) return usageError(*problem);
    if (auto error = modules->input->loadScript(*options.inputFile)) {
      return usageError(error->message);
    }
  }

  std::string recordError;
  std::unique_ptr<InputRecorder> recorder = startRecording(options, *modules->input, recordError);
  if (!recordError.empty()) return usageError(recordError);

  std::unique_ptr<PrefsStore> store = openStore(options.prefsPath, game);
  PlayerPrefs::setStore(store.get());
  // Set before the scene loads, so code that runs during loading already reads these values.
  for (const auto& [key, value] : options.sets) PlayerPrefs::setInt(key, value);

  engine.loadSceneNow(scene);
  engine.run(options.frames);
  if (recorder) recorder->finish(engine.time().frameCount);
  dump.write(dumpStateJson(engine));
  int result = kExitOk;
  // A scripted tap that found no button has been logged; the run as a whole failed.
  if (modules->input->missedTaps() > 0) result = kExitUsage;
  // Comes last, so a run with both missed taps and a failed screenshot exits with 1, not 2.
  if (options.screenshot && !modules->render->saveScreenshot(*options.screenshot)) result = 1;
  // Has to be explicit: locals are destroyed in reverse order, so at scope exit `store` would go
  // before `owned`, and shutdown handlers would save through a dangling pointer.
  owned.reset();
  PlayerPrefs::setStore(nullptr);
  return result;
}

int runMain(int argc, char** argv, const GameDefinition& game) {
  // Skips the program name, so argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = parseCommandLine(args);
  if (!parsed.command) return usageError(parsed.error);
  if (std::holds_alternative<HelpCommand>(*parsed.command)) {
    std::fputs(usageText().c_str(), stdout);
    return kExitOk;
  }
  if (auto* prefs = std::get_if<PrefsCommand>(&*parsed.command)) {
    return runPrefsCommand(*prefs, game);
  }
  // The other two alternatives have returned by now, so this get can't throw.
  return runGame(std::get<RunOptions>(*parsed.command), game);
}

}  // namespace engine
