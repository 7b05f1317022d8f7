// One raw input event, from the window or from a scripted input file, in window pixels.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class InputEventType {
  KeyDown,
  KeyUp,
  MouseMove,   // x, y: new position; dx, dy: motion (relative motion when the cursor is locked)
  MouseDown,   // button, x, y
  MouseUp,     // button, x, y
  MouseWheel,  // dy: wheel steps
  TouchBegin,  // finger, x, y
  TouchMove,
  TouchEnd,
  TextInput,   // text
  FocusGained,
  FocusLost,
  Resized,     // x, y: new window size
  Quit,
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
  InputEventType type = InputEventType::KeyDown;
  std::string key;  // lower-case key name: "w", "space", "escape", "left", "return", "left shift"...
  MouseButton button = MouseButton::Left;
  int finger = 0;
  float x = 0, y = 0;    // window pixels from the top left
  float dx = 0, dy = 0;
  std::string text;
};

}  // namespace engine
