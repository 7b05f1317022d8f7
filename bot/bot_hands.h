// The bot's fingers and mouse: everything it does reaches the game as the input a player's
// touches, taps and mouse would make, queued on the input module for the next frame.
#pragma once

#include <map>
#include <string_view>

#include "platform/core/mathf.h"
#include "platform/input/input_event.h"

namespace engine {
class InputModule;
class Joystick;
}  // namespace engine

namespace bot {

class BotHands {
 public:
  // Finger ids of the bot's own, clear of the ids a window or the desktop kit hands out.
  static constexpr int kStickFinger = 7001;
  static constexpr int kFireFinger = 7002;

  // Null when the run has no input module: every action then does nothing.
  explicit BotHands(engine::InputModule* input) : input_(input) {}

  // Taps the button shown with this label or object name (a scripted `tap` line does the same).
  void tap(std::string_view name);
  // Holds the stick at `axis` (x right, y up, within the unit circle); (0, 0) lifts the finger.
  void stick(const engine::Joystick& joystick, engine::Vec2 axis);
  // Holds a finger on a point (window pixels from the top left), moving it there if held.
  void hold(int finger, engine::Vec2 at);
  void lift(int finger);
  // Mouse motion in window pixels (y down), as a captured pointer turns the view.
  void look(float dx, float dy);
  // Lifts every finger the bot holds (a scene change, the end of a battle).
  void letGo();

  bool holding(int finger) const { return held_.contains(finger); }
  int taps() const { return taps_; }

 private:
  void touch(engine::InputEventType type, int finger, engine::Vec2 at);

  engine::InputModule* input_;
  std::map<int, engine::Vec2> held_;  // finger -> where it is
  int taps_ = 0;
};

}  // namespace bot
