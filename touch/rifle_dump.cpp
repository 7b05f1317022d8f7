/*
 * Reports the rifle rig in the engine's state dump. Registration hands writeRifle to the engine,
 * and each time it is called it looks up the view controller, the gun rack and the referee afresh.
 * An object that is absent leaves its keys out instead of writing defaults.
 */
#include "touch/rifle_dump.h"

#include "platform/app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "touch/fps_controller.h"
#include "touch/gun.h"
#include "touch/gun_handdle.h"
#include "touch/range_referee.h"

namespace touch {

namespace {
const char* outcomeName(RangeReferee::Outcome o) {
  switch (o) {
    case RangeReferee::Outcome::Won:
      return "won";
    case RangeReferee::Outcome::Lost:
      return "lost";
    case RangeReferee::Outcome::Running:
      break;
  }
  // Running ends up here, as would a value outside the enum, so the caller can build a std::string
  // without a null check.
  return "running";
}

void writeRifle(engine::Engine& e, engine::StateWriter& w) {
  auto set = [&w](const char* key, engine::StateValue v) { w.set("rifle", key, v); };
  // The axes cross over: rotationX goes out as yaw and rotationY as pitch.
  if (const auto* view = e.findObjectOfType<FPSController>()) {
    set("yaw", static_cast<double>(view->rotationX));
    set("pitch", static_cast<double>(view->rotationY));
    set("breath", static_cast<double>(view->breathHolderVal));
  }
  if (const auto* rack = e.findObjectOfType<GunHanddle>()) {
    set("gunIndex", rack->GunIndex);
    // With no gun in hand gunIndex is still written, so its presence does not mean that the gun
    // keys follow.
    if (const Gun* gun = rack->CurrentGun.get()) {
      set("gun", gun->gameObject().name());
      set("gunState", gun->gunState);
      set("AmmoIn", gun->AmmoIn);
      set("Clip", gun->Clip);
      set("Zooming", gun->Zooming);
      set("IndexZoom", gun->IndexZoom);
      if (const engine::Camera* cam = gun->viewCamera()) {
        set("fieldOfView", static_cast<double>(cam->fieldOfView));
      }
    }
  }
  if (const auto* referee = e.findObjectOfType<RangeReferee>()) {
    set("outcome", std::string(outcomeName(referee->outcome())));
  }
}
}  // namespace

void registerRifleDump() {
  static bool added = false;
  if (added) return;
  added = true;
  engine::addStateContributor(writeRifle);
}

}  // namespace touch
