// What the bot sees of the screen this frame: the scene and the buttons a tap could reach, as
// the GUI laid them out (the same list the state dump gives and taps by name use).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/screen_button.h"

namespace engine {
class Engine;
}

namespace bot {

class ScreenView {
 public:
  void read(engine::Engine& engine);

  const std::string& scene() const { return scene_; }
  const std::vector<engine::ScreenButton>& buttons() const { return buttons_; }
  // A shown button with this object name or label.
  bool shows(std::string_view name) const { return find(name).has_value(); }
  std::optional<engine::ScreenButton> find(std::string_view name) const;

 private:
  std::string scene_;
  std::vector<engine::ScreenButton> buttons_;
};

}  // namespace bot
