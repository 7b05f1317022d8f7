/*
 * Maps each button kind to a fixed lower-case word; a value outside the enum reads as "retained".
 */
#include "platform/gui/screen_button.h"

namespace engine {

const char* kindName(ScreenButtonKind kind) {
  switch (kind) {
    case ScreenButtonKind::Retained:
      return "retained";
    case ScreenButtonKind::Immediate:
      return "immediate";
    case ScreenButtonKind::Touch:
      return "touch";
  }
  return "retained";
}

}  // namespace engine
