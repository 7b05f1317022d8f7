/*
 * Keeps a fixed set of named axes and refreshes them once per update call. Key axes turn held
 * controls into a raw direction and slide value towards it at a limited rate, while mouse axes
 * copy the scaled motion straight into value. Buttons are key axes with no negative side and a
 * very high rate.
 */
#include "platform/input/virtual_axes.h"

#include <algorithm>

namespace engine {
namespace {

// Buttons read as axes that reach full value within a frame.
constexpr float kButtonRate = 1000;

VirtualAxis keyAxis(std::string name, std::vector<std::string> negative,
                    std::vector<std::string> positive) {
  VirtualAxis a;
  a.name = std::move(name);
  a.negative = std::move(negative);
  a.positive = std::move(positive);
  return a;
}

VirtualAxis button(std::string name, std::vector<std::string> keys) {
  VirtualAxis a = keyAxis(std::move(name), {}, std::move(keys));
  // At 1000 units per second a frame of 0.016 s allows a step of 16, far more than the 0 to 1
  // range needs, so both press and release take effect at once.
  a.sensitivity = a.gravity = kButtonRate;
  return a;
}

VirtualAxis motionAxis(std::string name, AxisSource source) {
  VirtualAxis a;
  a.name = std::move(name);
  a.source = source;
  return a;
}

bool anyHeld(const std::vector<std::string>& keys, const ControlStates& controls) {
  return std::any_of(keys.begin(), keys.end(),
                     [&](const std::string& k) { return controls.held(k); });
}

}  // namespace

VirtualAxes::VirtualAxes() {
  axes_.push_back(keyAxis("Horizontal", {"a", "left"}, {"d", "right"}));
  axes_.push_back(keyAxis("Vertical", {"s", "down"}, {"w", "up"}));
  axes_.push_back(button("Fire1", {"mouse 0", "left ctrl"}));
  axes_.push_back(button("Fire2", {"mouse 1", "left alt"}));
  axes_.push_back(button("Fire3", {"mouse 2", "left shift"}));
  axes_.push_back(button("Jump", {"space"}));
  axes_.push_back(button("Submit", {"return", "enter", "space"}));
  axes_.push_back(button("Cancel", {"escape"}));
  axes_.push_back(motionAxis("Mouse X", AxisSource::MouseX));
  axes_.push_back(motionAxis("Mouse Y", AxisSource::MouseY));
  axes_.push_back(motionAxis("Mouse ScrollWheel", AxisSource::MouseWheel));
}

void VirtualAxes::updateKeys(VirtualAxis& a, const ControlStates& controls, float deltaTime) {
  bool up = anyHeld(a.positive, controls);
  bool down = anyHeld(a.negative, controls);
  // Must be saved before held is overwritten; the pair is what tells a fresh press or release from
  // a steady state.
  a.wasHeld = a.held;
  a.held = up || down;
  // Opposite keys cancel out: raw is 0 and value drifts back by gravity, although held stays true.
  a.raw = static_cast<float>(up) - static_cast<float>(down);
  if (a.raw == 0) {
    a.value = mathf::moveTowards(a.value, 0, a.gravity * deltaTime);
    return;
  }
  // With value 0.6 and raw -1 the product is negative, so the axis starts from 0 rather than first
  // working off the 0.6.
  if (a.snap && a.value * a.raw < 0) a.value = 0;
  a.value = mathf::moveTowards(a.value, a.raw, a.sensitivity * deltaTime);
}

void VirtualAxes::update(const ControlStates& controls, Vec2 mouseMotion, Vec2 wheel,
                         float deltaTime) {
  for (VirtualAxis& a : axes_) {
    switch (a.source) {
      case AxisSource::Keys:
        updateKeys(a, controls, deltaTime);
        // Goes on to the next axis, skipping the copy after the switch that would replace the
        // smoothed value with raw.
        continue;
      case AxisSource::MouseX:
        a.raw = mouseMotion.x * a.scale;
        break;
      case AxisSource::MouseY:
        a.raw = -mouseMotion.y * a.scale;  // up the screen reads positive
        break;
      case AxisSource::MouseWheel:
        a.raw = wheel.y * a.scale;
        break;
    }
    a.value = a.raw;
  }
}

// Names match exactly, case included; an unknown name gives null.
const VirtualAxis* VirtualAxes::find(std::string_view name) const {
  for (const VirtualAxis& a : axes_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

}  // namespace engine
