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
  MouseWheel,  // dy: wheel steps (positive away from the user), dx: sideways steps
  TouchBegin,  // finger, x, y
  TouchMove,
  TouchEnd,
  TouchCancel,  // finger: the system took the touch away (x, y unused)
  TextInput,    // text
  FocusGained,
  FocusLost,
  Resized,  // x, y: new window size
  Quit,
  Tap,  // text: a button's label or object name; a touch lands on its centre and lifts
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
  InputEventType type = InputEventType::KeyDown;
  // Lower-case key name: "w", "space", "escape", "left", "return", "left shift"...
  std::string key;
  MouseButton button = MouseButton::Left;
  int finger = 0;      // the source's own finger id; the input module hands out small ids
  float x = 0, y = 0;  // window pixels from the top left
  float dx = 0, dy = 0;
  bool relative = false;  // MouseMove: motion only, the pointer moves by dx, dy (x, y unused)
  std::string text;       // TextInput: the typed text; Tap: the button's name
};

}  // namespace engine
