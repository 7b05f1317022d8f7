// The size of the game's screen in pixels; set by the window (or the headless run).
#pragma once

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // Called by whoever owns the window when it opens or resizes.
  static void setSize(int width, int height);
  static void setDpi(float dpi);

  // Keep-awake and orientation requests; the window may honour them.
  static bool neverSleep();
  static void setNeverSleep(bool neverSleep);
};

}  // namespace engine
