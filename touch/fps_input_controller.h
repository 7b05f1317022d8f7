// The scoped-rifle rig's touch front end: a look area that turns the view, the fire button
// image that shoots while touched, and a zoom button; all of it held back by the HUD's flags.
#pragma once

#include <vector>

#include "game/mission_record.h"
#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/gui/gui_scaler.h"
#include "platform/gui/gui_style.h"
#include "platform/render/texture.h"
#include "touch/touch_screen_val.h"

namespace engine {
class GUITexture;
struct Touch;
}  // namespace engine

namespace touch {

class FPSController;
class GunHanddle;

// The class-wide fields (firestatus, firecount, movingTime) come from the state floor.
class FPSInputController : public engine::Component, public ::FPSInputController {
 public:
  // Before the view turns and the rifle runs this frame.
  static constexpr int kExecutionOrder = -100;
  static constexpr int kAimAfterMovedFrames = 25;

  float originalWidth = 1024;  // the reference canvas of the buttons
  float originalHeight = 768;
  engine::Vec3 scale{1.0f};             // screen over reference canvas, per axis, at each GUI pass
  engine::Ref<GunHanddle> gunHanddle;   // own
  engine::Ref<FPSController> FPSmotor;  // own
  TouchScreenVal touchMove;             // the look area
  TouchScreenVal touchAim, touchShoot, touchZoom;  // built at start, not read
  engine::Ref<engine::GUITexture> btn_GUITexture;  // the fire button image
  std::vector<engine::TexturePtr> btn_Textures;    // 0 released, 1 pressed
  engine::GUIStyle zoomButton, shootstyle;
  engine::GUIStyle handMark, zoomMark, shootMark, textstyle;  // kept for scene data
  std::string zoomLabel;                                      // the zoom button's text
  float handMovementHandle = 0, zoomMovementHandle = 0, shootMovementHandle = 0;
  // One uniform scale for the buttons (the canvas above, by the shorter side, in the safe
  // area), so they keep their shape on every screen.
  engine::GuiScaler scaler{{1024, 768}};

  static void describe(engine::Methods<FPSInputController>& m);

  // Where the buttons sit now, GUI units of the scaler.
  engine::Rect zoomButtonRect() const;
  engine::Rect shootButtonRect() const;
  // The zoom button in screen pixels from the top left (what a tap aims at).
  engine::Rect zoomButtonOnScreen() const;
  // What the zoom button does.
  void pressZoom();

  void awake() override;
  void start() override;
  void update() override;
  void onGUI() override;

 private:
  bool outcomeOrPause() const;
  void touchOne(const engine::Touch& t);
  void showPicture(std::size_t index);
};

}  // namespace touch
