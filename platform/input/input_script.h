// Scripted input files: one timed event a line, parsed up front so a bad file stops the run.
//
//   # comment                     times: seconds of unscaled engine time, never decreasing
//   0.0  key down w               key names as the window reports them ("left shift", "space")
//   1.5  mouse move 40 0          relative motion in pixels
//   1.6  mouse to 512 364         places the pointer, no motion
//   2.0  mouse down left 512 364  left, right or middle; window pixels from the top left
//   2.1  mouse up left 512 364
//   2.2  mouse wheel -1           wheel steps, positive away from the user
//   2.5  touch begin 1 100 600    finger id, then position (also touch move, touch end)
//   3.0  focus lost               (also focus gained)
//   3.5  tap 双倍奖励              taps the centre of the button showing that label (or of that
//                                 object name) at that moment
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

struct ScriptedEvent {
  double time = 0;  // seconds
  int line = 0;     // 1-based line of the file
  InputEvent event;
};

struct InputScriptError {
  int line = 0;         // 0: the file itself (cannot be read)
  std::string message;  // one line naming the line and what is wrong
};

struct InputScript {
  std::vector<ScriptedEvent> events;      // in file order, times never decreasing
  std::optional<InputScriptError> error;  // set: the script must not run; events is empty
  bool ok() const { return !error; }
};

InputScript parseInputScript(std::string_view text);
// Reads and parses a file; the error message starts with the path.
InputScript loadInputScript(const std::string& path);

}  // namespace engine
