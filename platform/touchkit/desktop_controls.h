// Keyboard and mouse for the on-screen kit on a desktop: keys push the stick and press the
// on-screen images (as a finger would), mouse motion turns through the stick's turn bindings,
// and a few keys run actions. The game sees touches and stick events only, as on a phone.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class GUIElement;
class InputModule;
class Joystick;

class DesktopControls : public Component {
 public:
  // Before the stick reads its push this frame.
  static constexpr int kExecutionOrder = -210;

  // A key (or "mouse N") held down is a finger held on the image's centre.
  struct ImageKey {
    std::vector<std::string> keys;
    Ref<GUIElement> image;
  };
  // A key pressed runs the action once.
  struct KeyAction {
    std::string key;
    std::function<void()> action;
  };

  Ref<Joystick> joystick;
  std::vector<std::string> forwardKeys{"w", "up"};
  std::vector<std::string> backKeys{"s", "down"};
  std::vector<std::string> turnLeftKeys{"a", "left"};
  std::vector<std::string> turnRightKeys{"d", "right"};
  std::string runKey = "left shift";
  // Stick reach of a walk, a run and a step back; a walk stays below the reach that runs.
  float walkReach = 0.49f;
  float runReach = 1.0f;
  float backReach = 0.49f;
  // Mouse motion turns only while the pointer is locked; holding this key frees the pointer,
  // which then works as a finger on the on-screen controls.
  std::string freePointerKey = "left alt";
  float mouseLookScale = 1;  // times the "Mouse X" / "Mouse Y" axes
  std::vector<ImageKey> imageKeys;
  std::vector<KeyAction> keyActions;

  void update() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  static bool anyHeld(const std::vector<std::string>& keys);
  InputModule* input();
  void driveStick();
  void pressImages();
  void pushTouch(int slot, bool down);

  std::vector<bool> imageHeld_;
  bool warned_ = false;
};

}  // namespace engine
