// Behaviours that scene objects carry and that do nothing themselves: an automatic-fire
// marker, a touch camera turner kept for its tuning, and an empty hook.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "touch/touch_logic.h"

namespace engine {
class GameObject;
class GUITexture;
}  // namespace engine

namespace touch {

class AutomaticFire : public engine::Component {
 public:
  engine::Ref<engine::GameObject> sprite;
  engine::Ref<engine::GUITexture> shootBtn;
};

// A touch dispatcher with the tuning of a camera turner; it turns nothing itself.
class Camera_Rotation : public TouchLogic {
 public:
  float rotateSpeed = 100;
  float invertPitch = 1;
  engine::Ref<engine::GameObject> player;
  float pitch = 0;
  float yaw = 0;
  engine::Quat oRotation{1, 0, 0, 0};
};

class call : public engine::Component {};

}  // namespace touch
