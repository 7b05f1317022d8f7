// The player rig's input record: flags and axes every rig component reads, filled once a frame
// from touches on the five on-screen buttons (and by the aim ray and the stick listener).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/input.h"

namespace engine {
class GUITexture;
}

class InputControl : public engine::Component {
 public:
  // The touch pass runs before the player's aim ray, which may overwrite fireHold.
  static constexpr int kExecutionOrder = -100;

  // Written by the touch pass, the aim ray and the stick listener.
  bool fireHold = false;
  bool zoomHold = false;
  bool reloadPress = false;
  bool jumpPress = false;
  float mouseWheel = 0;  // > 0 next weapon, < 0 previous; the switch button writes 0.1 or 0
  bool sprintHold = false;

  // Held flags of the keyboard-and-gamepad scheme.
  bool jumpHold = false, crouchHold = false, proneHold = false, leanLeftHold = false,
       leanRightHold = false, useHold = false, moveHold = false, throwHold = false,
       restartHold = false, exitHold = false, leftHold = false, rightHold = false,
       forwardHold = false, backHold = false, xboxDpadLeftHold = false, xboxDpadRightHold = false,
       xboxDpadUpHold = false, xboxDpadDownHold = false;
  // Press flags.
  bool fireModePress = false, holsterPress = false, dropPress = false, bulletTimePress = false,
       movePress = false, helpPress = false, pausePress = false, selectNextPress = false,
       selectPrevPress = false, selectWeap1Press = false, selectWeap2Press = false,
       selectWeap3Press = false, selectWeap4Press = false, selectWeap5Press = false,
       selectWeap6Press = false, selectWeap7Press = false, selectWeap8Press = false,
       selectWeap9Press = false, selectWeap0Press = false, xboxDpadLeftPress = false,
       xboxDpadRightPress = false, xboxDpadUpPress = false, xboxDpadDownPress = false;
  // Axes: walk (right, forward, -1..1) and look (per-frame turn in look units).
  float moveXButton = 0, moveYButton = 0, moveX = 0, moveY = 0, lookX = 0, lookY = 0;

  // The on-screen buttons (screen-space pictures set by the scene).
  engine::Ref<engine::GUITexture> firebtn_GUI, zoombtn_GUI, switchbtn_GUI, reloadbtn_GUI,
      jumpbtn_GUI;

  void update() override;
  // One pass over this frame's touches (positions from the bottom left).
  void touchPass(const std::vector<engine::Touch>& touches);
  // A finger is on the fire button (what the touch pass alone says of fireHold).
  bool fireButtonHeld() const { return fireButton_; }

  // The axes are named fields, so the on-screen stick can drive them.
  static void describe(engine::Methods<InputControl>& m);

 private:
  static bool hits(const engine::Ref<engine::GUITexture>& button, const engine::Touch& touch);

  bool fireButton_ = false;
};
