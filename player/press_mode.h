// How long a press may last and still count as a tap, for the controls that can be held,
// toggled or both (the sights' zoom, the walker's sprint).
#pragma once

namespace press_mode {

// hold 0: never toggles; toggle 1: every press toggles; both 2: a press under 0.4 s toggles.
template <class Mode>
float toggleDelay(Mode mode) {
  switch (static_cast<int>(mode)) {
    case 0:
      return 0;
    case 1:
      return 999;
    default:
      return 0.4f;
  }
}

}  // namespace press_mode
