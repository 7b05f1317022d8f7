// Held, pressed-this-frame and released-this-frame state of named controls (keys, mouse buttons).
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {

class ControlStates {
 public:
  // Forgets this frame's presses and releases; held controls stay held.
  void startFrame();

  // False when the control already changed this frame: the caller keeps the event for the
  // next frame, so a press and a release in one frame are both seen. Repeats are accepted.
  bool press(const std::string& name);
  bool release(const std::string& name);

  bool held(std::string_view name) const { return held_.contains(name); }
  bool pressed(std::string_view name) const { return down_.contains(name); }
  bool released(std::string_view name) const { return up_.contains(name); }
  const std::set<std::string, std::less<>>& heldControls() const { return held_; }

 private:
  bool changed(const std::string& name) const { return down_.contains(name) || up_.contains(name); }

  std::set<std::string, std::less<>> held_;
  std::set<std::string, std::less<>> down_;
  std::set<std::string, std::less<>> up_;
};

}  // namespace engine
