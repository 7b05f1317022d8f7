/*
 * Turns the bot's intentions into input events and pushes them to the input module. held_
 * remembers where each finger is down, so repeated calls to hold become one begin, then moves, and
 * lift can end the touch at its last point. Taps and mouse motion are single events and leave no
 * state but the tap count.
 */
#include "bot/bot_hands.h"

#include <string>

#include "platform/core/screen.h"
#include "platform/input/input_module.h"
#include "platform/touchkit/joystick.h"

namespace bot {

void BotHands::tap(std::string_view name) {
  if (!input_) return;
  engine::InputEvent e;
  e.type = engine::InputEventType::Tap;
  e.text = std::string(name);
  input_->push(e);
  // MenuWalker compares this count before and after a step to learn whether a tap went out.
  ++taps_;
}

void BotHands::stick(const engine::Joystick& joystick, engine::Vec2 axis) {
  if (axis == engine::Vec2(0, 0)) {
    lift(kStickFinger);
    return;
  }
  const float length = glm::length(axis);
  // Only longer axes are shortened: (3, 4) becomes (0.6, 0.8), while (0.3, 0) keeps its partial
  // deflection.
  if (length > 1) axis /= length;
  // The stick's centre is given from the bottom left; fingers land from the top left.
  const engine::Vec2 centre = joystick.centre();
  const engine::Vec2 knob = centre + axis * joystick.travelPixels();
  hold(kStickFinger, {knob.x, static_cast<float>(engine::Screen::height()) - knob.y});
}

void BotHands::hold(int finger, engine::Vec2 at) {
  auto it = held_.find(finger);
  if (it == held_.end()) {
    touch(engine::InputEventType::TouchBegin, finger, at);
    held_.emplace(finger, at);
    return;
  }
  // A finger that rests sends nothing, so hold may be called every frame.
  if (it->second == at) return;
  touch(engine::InputEventType::TouchMove, finger, at);
  it->second = at;
}

void BotHands::lift(int finger) {
  auto it = held_.find(finger);
  if (it == held_.end()) return;
  touch(engine::InputEventType::TouchEnd, finger, it->second);
  held_.erase(it);
}

void BotHands::look(float dx, float dy) {
  if (!input_ || (dx == 0 && dy == 0)) return;
  engine::InputEvent e;
  e.type = engine::InputEventType::MouseMove;
  e.relative = true;
  e.dx = dx;
  e.dy = dy;
  input_->push(e);
}

// lift erases the entry it ends, so the loop takes the first one anew each time instead of
// iterating over a changing map.
void BotHands::letGo() {
  while (!held_.empty()) lift(held_.begin()->first);
}

void BotHands::touch(engine::InputEventType type, int finger, engine::Vec2 at) {
  if (!input_) return;
  engine::InputEvent e;
  e.type = type;
  e.finger = finger;
  e.x = at.x;
  e.y = at.y;
  input_->push(e);
}

}  // namespace bot
