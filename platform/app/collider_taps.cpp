#include "platform/app/collider_taps.h"

#include "platform/gui/gui_module.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

void send(GameObject* target, void (Component::*hook)()) {
  if (!target || !target->activeInHierarchy()) return;
  // Index loop: a handler may add components.
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    Component& c = *target->components()[i];
    if (c.isActiveAndEnabled()) (c.*hook)();
  }
}

}  // namespace

GameObject* ColliderTapModule::objectUnderPointer(Engine& engine) const {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Vec2 pointer = Input::mousePosition();
  if (auto* gui = engine.module<GuiModule>(); gui && gui->isPointerOverGui(pointer)) return nullptr;
  Ray ray = camera->screenPointToRay({pointer.x, pointer.y, 0});
  RaycastHit hit;
  if (!Physics::raycast(ray.origin, ray.direction, hit, camera->farClipPlane)) return nullptr;
  return hit.gameObject;
}

void ColliderTapModule::beginFrame(Engine& engine) {
  GameObject* under = objectUnderPointer(engine);
  GameObject* before = hovered_.get();
  if (under != before) {
    send(before, &Component::onMouseExit);
    send(under, &Component::onMouseEnter);
    hovered_ = under;
  }
  send(under, &Component::onMouseOver);
  if (Input::getMouseButtonDown(0)) {
    pressed_ = under;
    send(under, &Component::onMouseDown);
  } else if (Input::getMouseButton(0)) {
    send(pressed_.get(), &Component::onMouseDrag);
  }
  if (Input::getMouseButtonUp(0)) {
    GameObject* pressed = pressed_.get();
    send(pressed, &Component::onMouseUp);
    if (pressed && pressed == under) send(pressed, &Component::onMouseUpAsButton);
    pressed_.reset();
  }
}

}  // namespace engine
