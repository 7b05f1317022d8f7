// The named axes and buttons ("Horizontal", "Mouse X", "Fire1"...) and their per-frame values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/input/control_states.h"

namespace engine {

enum class AxisSource { Keys, MouseX, MouseY, MouseWheel };

struct VirtualAxis {
  std::string name;
  AxisSource source = AxisSource::Keys;
  std::vector<std::string> negative;  // control names (keys, "mouse 0"...) that push towards -1
  std::vector<std::string> positive;  // ... towards +1
  float sensitivity = 3;              // units per second towards a pressed direction
  float gravity = 3;                  // units per second back to 0 when nothing is pressed
  bool snap = true;                   // reversing jumps to 0 first
  float scale = 0.1f;                 // mouse axes: value per pixel or wheel step

  // Per-frame state.
  float value = 0;  // smoothed; keys stay within -1..1
  float raw = 0;    // -1, 0 or 1 for keys
  bool held = false, wasHeld = false;
};

class VirtualAxes {
 public:
  VirtualAxes();  // the desktop defaults

  // mouseMotion in window pixels (y down), wheel in steps (y away from the user).
  void update(const ControlStates& controls, Vec2 mouseMotion, Vec2 wheel, float deltaTime);

  const VirtualAxis* find(std::string_view name) const;

 private:
  static void updateKeys(VirtualAxis& axis, const ControlStates& controls, float deltaTime);

  std::vector<VirtualAxis> axes_;
};

}  // namespace engine
