// Test support: the whole game in process on the virtual clock (every engine module, the game's
// scenes, a screen of a chosen size, the preferences in memory), for driving the menu screens
// by their buttons as a player would.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "tests/support/headless_game.h"

namespace engine {
class AudioModule;
class GameObject;
class GuiModule;
}  // namespace engine

class MenuController1;

namespace test {

class MenuRun : public HeadlessGameRun {
 public:
  explicit MenuRun(int width = 1280, int height = 720);

  bool offered(std::string_view label) const;

  std::string scene();
  engine::GameObject* find(const std::string& name) const;
  // Whether an object of that name exists and is active in the hierarchy.
  bool shown(const std::string& name) const;
  MenuController1* controller() const;
  // One-shots of a clip heard so far.
  int plays(std::string_view clip) const;

  engine::PrefsStore& store() { return store_; }
};

// Back to the start values of every class-wide field of the game.
void resetGameStatics();

}  // namespace test
