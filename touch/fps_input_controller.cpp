/*
 * Polls the touches each frame, fires the rifle while a finger is on the fire picture, and hands
 * the drag in the look area to the view as its look input. The zoom button is drawn and answered
 * in the GUI pass instead, and pressZoom can also be called by message. The HUD's shared flags
 * gate this: gameover stops touches, look and buttons alike, while a pause or a mission outcome
 * holds back only the fire picture. awake finds the rifle rack and the view on the same object;
 * either may be missing, and its share of the work is then skipped.
 */
#include "touch/fps_input_controller.h"

#include "game/stored_keys.h"
#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_texture.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "touch/fps_controller.h"
#include "touch/gun_handdle.h"

using engine::Rect;
using engine::Vec2;

namespace touch {

namespace {
// The buttons' boxes on the reference canvas.
constexpr Vec2 kZoomSize{120, 140};
constexpr Vec2 kShootSize{120, 140};
}  // namespace

void FPSInputController::describe(engine::Methods<FPSInputController>& m) {
  m.message("pressZoom", &FPSInputController::pressZoom);
}

bool FPSInputController::outcomeOrPause() const {
  return GUI_Controllerr::missionfailed || GUI_Controllerr::missionsuccess ||
         GUI_Controllerr::pause;
}

Rect FPSInputController::zoomButtonRect() const {
  // (30, 600) on the canvas: the bottom left corner.
  return scaler.place({0, 1}, {14, -12}, kZoomSize);
}

Rect FPSInputController::shootButtonRect() const {
  // (canvas width - 141, canvas height - 171): the bottom right corner.
  return scaler.place({1, 1}, {-5, -15}, kShootSize);
}

Rect FPSInputController::zoomButtonOnScreen() const {
  return scaler.toScreen(zoomButtonRect());
}

void FPSInputController::pressZoom() {
  if (GunHanddle* guns = gunHanddle.get()) {
    // Zoom toggles the scope, and ZoomAdjust(1) moves one step up the zoom list on every press,
    // whether it opens or closes the scope. With five steps and a start at 2, three presses give
    // 3, 4 and 4.
    guns->Zoom();
    guns->ZoomAdjust(1);
  }
  engine::PlayerPrefs::setInt(keys::kZoom, 1);
}

void FPSInputController::awake() {
  gunHanddle = getComponent<GunHanddle>();
  FPSmotor = getComponent<FPSController>();
}

void FPSInputController::start() {
  firecount = 0;
  engine::Application::setTargetFrameRate(60);
  handMovementHandle = zoomMovementHandle = shootMovementHandle = 0;
  firestatus = false;
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  const auto area = [](int x, int y, int width, int height) {
    return TouchScreenVal(Rect{static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(width), static_cast<float>(height)});
  };
  // The area is a full screen width wide, so on a 1024 pixel screen it runs from x 412 past the
  // right edge.
  touchMove = area(w / 2 - 100, 0, w, h);
  touchAim = area(w / 2, 0, w, h);
  touchAim = area(300, 0, w, h);
  touchShoot = area(w - 200, h - 200, 200, 200);
  touchZoom = area(w - 400, h - 200, 200, 200);
}

void FPSInputController::showPicture(std::size_t index) {
  engine::GUITexture* image = btn_GUITexture.get();
  if (image && index < btn_Textures.size()) image->texture = btn_Textures[index];
}

void FPSInputController::touchOne(const engine::Touch& t) {
  engine::GUITexture* image = btn_GUITexture.get();
  const bool open = !outcomeOrPause();
  const bool onImage = image && image->hitTest(t.position);
  if (open && onImage && t.phase == engine::TouchPhase::Began) showPicture(1);
  // Any lifted finger brings the released picture back, on the image or not, because a finger may
  // slide off before it lifts.
  if (open && t.phase == engine::TouchPhase::Ended) showPicture(0);
  // The phase is not tested, so a resting finger asks for a shot every frame; the rifle's own
  // state and fire rate decide which of them go off.
  if (open && onImage) {
    if (GunHanddle* guns = gunHanddle.get()) guns->Shoot();
    firestatus = true;
    engine::PlayerPrefs::setInt(keys::kShoot, 1);
  }
  if (t.phase == engine::TouchPhase::Moved) {
    // Counts moved touches rather than frames: two dragging fingers add 2 per frame. Separate
    // drags add up, as nothing here resets the count.
    movingTime += 1;
    if (movingTime >= kAimAfterMovedFrames) engine::PlayerPrefs::setInt(keys::kAim, 1);
  }
}

void FPSInputController::update() {
  const engine::Vec3 e = transform().localEulerAngles();
  if (e.z != 0) transform().setLocalEulerAngles({e.x, e.y, 0});
  engine::GUITexture* image = btn_GUITexture.get();
  if (GUI_Controllerr::gameover) {
    if (image) image->setEnabled(false);
    // The last drag would otherwise keep turning the view until the controls are back.
    if (FPSController* view = FPSmotor.get()) view->mouseDirection = {0, 0};
    return;
  }
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  // A picture hidden during gameover comes back only in a frame without touches.
  if (touches.empty() && image) image->setEnabled(true);
  for (const engine::Touch& t : touches) touchOne(t);
  const Vec2 look = touchMove.OnDragDirection(true);
  if (FPSController* view = FPSmotor.get()) view->mouseDirection = look;
  touchMove.OnTouchDirection(false);
}

void FPSInputController::onGUI() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  scale = {w / originalWidth, h / originalHeight, 1};
  // The matrix is shared by all GUI drawing, so it is put back after the buttons are drawn.
  const engine::Mat4 previous = engine::GUI::matrix;
  engine::GUI::matrix = scaler.matrix();
  if (!GUI_Controllerr::gameover) {
    // Drawing only: the image under the finger fires, not this.
    engine::GUI::label(shootButtonRect(), "", shootstyle);
    if (engine::GUI::button(zoomButtonRect(), zoomLabel, zoomButton)) pressZoom();
  }
  engine::GUI::matrix = previous;
}

}  // namespace touch
