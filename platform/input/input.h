// Game-facing input: touches, keys, named axes and buttons, mouse; read from the input module.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/mathf.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Positions are screen pixels from the BOTTOM left, as game code expects of touches.
struct Touch {
  int fingerId = 0;  // 0: the mouse (desktop); fingers 1, 2, ... in order of landing
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};  // since the previous frame
  float deltaTime = 0;       // seconds since the previous change
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

enum class CursorLockMode { None, Locked, Confined };

class Input {
 public:
  static int touchCount();
  static Touch getTouch(int index);  // a default touch (and a log line) when out of range
  static const std::vector<Touch>& touches();

  // Keys by lower-case name: "w", "a", "space", "escape", "left shift", "up", "r", "q"...
  static bool getKey(std::string_view key);
  static bool getKeyDown(std::string_view key);  // pressed this frame
  static bool getKeyUp(std::string_view key);    // released this frame

  // Named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel") and
  // buttons ("Fire1", "Fire2", "Jump", ...). An unknown name reads 0 / false and logs once.
  static float getAxis(std::string_view name);     // smoothed, -1..1 for keys
  static float getAxisRaw(std::string_view name);  // -1, 0 or 1 for keys
  static bool getButton(std::string_view name);
  static bool getButtonDown(std::string_view name);
  static bool getButtonUp(std::string_view name);

  // Mouse: 0 left, 1 right, 2 middle. Position in pixels from the bottom left.
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static Vec2 mousePosition();
  static Vec2 mouseScrollDelta();
};

class Cursor {
 public:
  static CursorLockMode lockState();
  static void setLockState(CursorLockMode mode);
  static bool visible();
  static void setVisible(bool visible);
};

}  // namespace engine
