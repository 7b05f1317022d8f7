/*
 * Holds one process-wide set of screen values, which the static setters overwrite and the getters
 * read back.
 */
#include "platform/core/screen.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  bool neverSleep = false;
};
ScreenState& state() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
void Screen::setSize(int width, int height) {
  // A size of zero or less becomes 1, so an aspect ratio never divides by zero.
  state().width = width > 0 ? width : 1;
  state().height = height > 0 ? height : 1;
}
void Screen::setDpi(float dpi) { state().dpi = dpi; }
bool Screen::neverSleep() { return state().neverSleep; }
void Screen::setNeverSleep(bool neverSleep) { state().neverSleep = neverSleep; }

}  // namespace engine
