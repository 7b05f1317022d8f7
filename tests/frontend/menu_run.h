// Test support: the whole game in process on the virtual clock (every engine module, the game's
// scenes, a screen of a chosen size, the preferences in memory), for driving the menu screens
// by their buttons as a player would.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"

namespace engine {
class AudioModule;
class GameObject;
class GuiModule;
}  // namespace engine

class MenuController1;

namespace test {

class MenuRun {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit MenuRun(int width = 1280, int height = 720);
  ~MenuRun();
  MenuRun(const MenuRun&) = delete;
  MenuRun& operator=(const MenuRun&) = delete;

  void set(const std::string& key, int value);
  int get(const std::string& key) const;
  // Loads a scene now and runs its first frame.
  void load(const std::string& scene);
  void stepSeconds(double seconds);
  // Taps the top-most button showing `label` (or of that object name) as a finger would, over
  // two frames; false when none is shown or the tap reached something else.
  bool tap(std::string_view label);
  bool offered(std::string_view label) const;

  std::string scene();
  engine::GameObject* find(const std::string& name) const;
  // Whether an object of that name exists and is active in the hierarchy.
  bool shown(const std::string& name) const;
  MenuController1* controller() const;
  // One-shots of a clip heard so far.
  int plays(std::string_view clip) const;

  engine::Engine& engine() { return *engine_; }
  engine::PrefsStore& store() { return store_; }

 private:
  engine::PrefsStore store_;
  std::unique_ptr<engine::Engine> engine_;
  engine::GuiModule* gui_ = nullptr;
  engine::AudioModule* audio_ = nullptr;
};

// Back to the start values of every class-wide field of the game.
void resetGameStatics();

}  // namespace test
