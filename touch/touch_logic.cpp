/*
 * Turns the current touches into scene messages on each fixed step. For each touch fixedUpdate
 * puts its index in currTouch, gets the names for its phase from messagesFor, and sends them in
 * the order image, anywhere, 3D. Receivers get no argument; currTouch, shared by all instances,
 * tells them which touch is meant and keeps its last value after the loop.
 */
#include "touch/touch_logic.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/gui/gui_texture.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace touch {

int TouchLogic::currTouch = 0;

TouchLogic::PhaseMessages TouchLogic::messagesFor(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      return {"OnTouchBegan", "OnTouchBeganAnyWhere", "OnTouchBegan3D"};
    case engine::TouchPhase::Moved:
      return {"OnTouchMoved", "OnTouchMovedAnywhere", "OnTouchMoved3D"};
    case engine::TouchPhase::Stationary:
      return {"OnTouchStayed", "OnTouchStayedAnywhere", "OnTouchStayed3D"};
    case engine::TouchPhase::Ended:
      return {"OnTouchEnded", "OnTouchEndedAnywhere", "OnTouchEnded3D"};
    case engine::TouchPhase::Canceled:
      break;
  }
  return {nullptr, nullptr, nullptr};
}

void TouchLogic::fixedUpdate() {
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  if (touches.empty()) return;
  constexpr auto kQuiet = engine::SendMessageOptions::DontRequireReceiver;
  const auto* image = getComponent<engine::GUITexture>();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const engine::Touch& t = touches[i];
    currTouch = static_cast<int>(i);
    engine::log(engine::str(currTouch));
    const PhaseMessages names = messagesFor(t.phase);
    // The three names are null together, so testing one is enough to skip a cancelled touch.
    if (!names.anywhere) continue;
    if (image && image->hitTest(t.position)) sendMessage(names.onImage, {}, kQuiet);
    engine::Camera* cam = engine::Camera::main();
    // The ray is set before the anywhere message, whose receivers can read this touch's ray; the
    // image message above still finds the earlier one.
    if (cam) ray = cam->screenPointToRay({t.position.x, t.position.y, 0});
    sendMessage(names.anywhere, {}, kQuiet);
    // Only the 3D message needs the camera. The flag is not cleared, so each component logs this
    // once.
    if (!cam) {
      if (!warnedCamera_) engine::log("TouchLogic: no main camera, touches reach no 3D object");
      warnedCamera_ = true;
      continue;
    }
    if (engine::Physics::raycast(ray.origin, ray.direction, rayHitInfo) && rayHitInfo.gameObject) {
      rayHitInfo.gameObject->sendMessage(names.hit3D, {}, kQuiet);
    }
  }
}

}  // namespace touch
