// Test support: the game's scenes and every engine module of a headless run, added to an engine.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/collider_taps.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/gui/button_press.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_module.h"
#include "scenes/game_scenes.h"

namespace test {

// The modules a test reaches into.
struct HeadlessModules {
  engine::RenderModule* render = nullptr;
  engine::InputModule* input = nullptr;
  engine::GuiModule* gui = nullptr;
  engine::AudioModule* audio = nullptr;
};

// Whether taps on 3D colliders (the menu's models) reach their objects.
enum class ColliderTaps { Off, On };

// Registers the game's scenes and adds a headless renderer for a screen of that size with the
// input, physics, GUI and audio modules.
inline HeadlessModules addHeadlessGame(engine::Engine& e, int width, int height,
                                       ColliderTaps taps = ColliderTaps::Off) {
  HeadlessModules m;
  scenes::registerGameScenes(e);
  m.render = e.addModule(engine::RenderModule::createHeadless(width, height));
  engine::Screen::setSize(width, height);
  m.input = e.addModule(std::make_unique<engine::InputModule>());
  e.addModule(std::make_unique<engine::PhysicsWorld>());
  m.gui = e.addModule(std::make_unique<engine::GuiModule>(&m.render->overlay()));
  if (taps == ColliderTaps::On) e.addModule(std::make_unique<engine::ColliderTapModule>());
  m.audio = e.addModule(std::make_unique<engine::AudioModule>());
  return m;
}

// The whole game in process on the virtual clock with collider taps on and the preferences in
// memory, stepped by hand. `resetStatics` runs before it starts and after it is gone.
class HeadlessGameRun {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  HeadlessGameRun(const HeadlessGameRun&) = delete;
  HeadlessGameRun& operator=(const HeadlessGameRun&) = delete;

  // Stores an integer preference (before a scene is loaded, as `--set` does).
  void set(const std::string& key, int value) { engine::PlayerPrefs::setInt(key, value); }
  int get(const std::string& key) const { return engine::PlayerPrefs::getInt(key); }
  // Loads a scene now and runs its first frame.
  void load(const std::string& scene) {
    engine_->loadSceneNow(scene);
    engine_->step();
  }
  void stepSeconds(double seconds) {
    engine_->step(static_cast<int>(std::lround(seconds / kFrame)));
  }
  // Taps the top-most button showing `label` (or of that object name) as a finger would, over
  // two frames; false when none is shown or the tap reached something else.
  bool tap(std::string_view label) {
    std::optional<engine::ScreenButton> b = gui_->findButton(label);
    return b && engine::pressButton(*engine_, *b).reached;
  }

  engine::Engine& engine() { return *engine_; }

 protected:
  HeadlessGameRun(int width, int height, void (*resetStatics)()) : resetStatics_(resetStatics) {
    resetStatics_();
    engine::PlayerPrefs::setStore(&store_);
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{kFrame, false});
    const HeadlessModules modules = addHeadlessGame(*engine_, width, height, ColliderTaps::On);
    input_ = modules.input;
    gui_ = modules.gui;
    audio_ = modules.audio;
  }
  ~HeadlessGameRun() {
    engine_.reset();
    engine::PlayerPrefs::setStore(nullptr);
    resetStatics_();
  }

  engine::PrefsStore store_;
  std::unique_ptr<engine::Engine> engine_;
  engine::InputModule* input_ = nullptr;
  engine::GuiModule* gui_ = nullptr;
  engine::AudioModule* audio_ = nullptr;

 private:
  void (*resetStatics_)();
};

}  // namespace test
