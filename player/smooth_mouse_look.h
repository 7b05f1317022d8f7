// Turns the look object from look input plus the recoil that weapon kicks add, within pitch
// limits, and publishes the resulting pitch for the walker; hides the pointer while playing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class InputControl;

class SmoothMouseLook : public engine::Component {
 public:
  engine::Ref<InputControl> InputComponent;
  engine::Ref<engine::GameObject> playerObj;  // taken from the camera kick
  float sensitivity = 4;
  float sensitivityAmt = 4;               // in use (lower while aiming)
  float minimumX = -360, maximumX = 360;  // yaw limits, degrees
  float minimumY = -85, maximumY = 85;    // pitch limits, degrees
  float rotationX = 0, rotationY = 0;     // accumulated yaw and pitch, degrees
  float inputY = 0;                       // pitch including recoil, degrees (read by the walker)
  float smoothSpeed = 0.35f;
  engine::Quat originalRotation{1, 0, 0, 0};
  float recoilX = 0, recoilY = 0;  // recoil yaw and pitch offsets, degrees

  void awake() override;
  void update() override;

  // Remainder of angle / 360 (sign kept), then clamped.
  static float ClampAngle(float angle, float min, float max);
};
