// Test support: the whole game as `fps --headless` runs it, in process: every engine module, the
// game's own scenes, a screen of a chosen size and the preferences in memory. One per test
// case (or per screen size); stepped by hand on the virtual clock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gui/screen_button.h"
#include "platform/prefs/prefs_store.h"
#include "tests/support/headless_game.h"

namespace engine {
class GameObject;
class GuiModule;
class InputModule;
}  // namespace engine

class FPSPlayer;
class GUI_Controller;

namespace test {

// A rectangle in screen pixels from the top left, with the name of what it belongs to.
struct NamedRect {
  std::string name;
  engine::Rect rect;
};

class GameRun : public HeadlessGameRun {
 public:
  GameRun(int width, int height);
  ~GameRun();

  void key(const std::string& name);  // pressed and released over two frames

  // The buttons a tap could reach now, top-most first.
  std::vector<engine::ScreenButton> buttons() const;

  GUI_Controller* hud() const;
  FPSPlayer* player() const;
  engine::GameObject* find(const std::string& name) const;
  // An object's retained-UI box (laid out now, shown or not) in screen pixels.
  engine::Rect uiRect(engine::GameObject& object) const;

  // What a press can change, as text: the scene (and whether it was loaded again), which
  // objects are shown with their texts and the places of their boxes, the stored values, the
  // buttons offered, the store pages opened and the ads asked for, the time scale and the
  // game's state dump. A scene loaded (or loaded again) since the last snapshot says kNewLoad.
  std::string snapshot();
  static constexpr const char* kNewLoad = "(loaded again)";

  engine::GuiModule& gui() const { return *gui_; }

 private:
  bool probePlaced_ = false;
  std::vector<std::string> openedUrls_;
};

bool overlap(const engine::Rect& a, const engine::Rect& b);
// Whether `inner` lies within `outer` (allowing half a pixel for rounding).
bool inside(const engine::Rect& inner, const engine::Rect& outer);
std::string describe(const engine::Rect& r);

}  // namespace test
