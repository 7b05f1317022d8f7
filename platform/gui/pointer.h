// A finger or the mouse as the GUI sees it in one frame, in window pixels from the top left.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/mathf.h"

namespace engine {

inline constexpr int kMousePointer = -1;  // the id of the mouse; fingers keep their own ids

struct PointerSample {
  int id = kMousePointer;
  Vec2 position{0, 0};    // pixels from the top left
  bool began = false;     // went down this frame
  bool held = false;      // down now
  bool ended = false;     // came up this frame (a press and its release may share a frame)
  bool canceled = false;  // taken away by the system: ends without a click
};

// Fills the list (cleared first) with this frame's pointers.
using PointerSource = std::function<void(std::vector<PointerSample>&)>;

// This frame's pointers from the Input facade: the touches when there are any, otherwise the
// mouse with its left button (the mouse is always listed, so it can hover). Nothing without an
// input module.
void readInputPointers(std::vector<PointerSample>& out);

}  // namespace engine
