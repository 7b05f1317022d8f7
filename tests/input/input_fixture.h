// Test support: an engine with an input module on a 1280x720 screen and event shorthands.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"

namespace test {

// For events that need nothing but a type; the other fields keep their defaults.
inline engine::InputEvent event(engine::InputEventType type) {
  engine::InputEvent e;
  e.type = type;
  return e;
}

inline engine::InputEvent keyEvent(engine::InputEventType type, std::string key) {
  engine::InputEvent e;
  e.type = type;
  e.key = std::move(key);
  return e;
}

// The x and y are a position. For movement use mouseMotion, which fills dx and dy instead.
inline engine::InputEvent mouseEvent(engine::InputEventType type, float x, float y,
                                     engine::MouseButton button = engine::MouseButton::Left) {
  engine::InputEvent e;
  e.type = type;
  e.button = button;
  e.x = x;
  e.y = y;
  return e;
}

// The relative flag marks the event as a movement, so that x and y, left unset here, are not meant
// as a position.
inline engine::InputEvent mouseMotion(float dx, float dy) {
  engine::InputEvent e;
  e.type = engine::InputEventType::MouseMove;
  e.relative = true;
  e.dx = dx;
  e.dy = dy;
  return e;
}

// The same finger number must be passed from begin to end, as it is what ties the events of one
// touch together.
inline engine::InputEvent touchEvent(engine::InputEventType type, int finger, float x, float y) {
  engine::InputEvent e;
  e.type = type;
  e.finger = finger;
  e.x = x;
  e.y = y;
  return e;
}

class InputTest : public ::testing::Test {
 protected:
  static constexpr int kHeight = 720;

  // The members are initialised before this body runs, so the engine and its input module already
  // exist when the size is set.
  InputTest() { engine::Screen::setSize(1280, kHeight); }

  void push(const engine::InputEvent& e) { input->push(e); }
  void frame() { world.step(); }
  void pressKey(const std::string& key) { push(keyEvent(engine::InputEventType::KeyDown, key)); }
  void releaseKey(const std::string& key) { push(keyEvent(engine::InputEventType::KeyUp, key)); }

  engine::Engine world;  // 60 frames a second on the virtual clock
  // The engine takes ownership of the module and this is only a plain pointer to it. It must stay
  // declared below world, since members are initialised in order of declaration.
  engine::InputModule* input = world.addModule(std::make_unique<engine::InputModule>());
};

}  // namespace test
