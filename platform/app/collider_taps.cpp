/*
 * Turns the pointer into mouse callbacks on scene objects once a frame. beginFrame finds the
 * object under the pointer, compares it with the remembered hovered one for exit and enter, then
 * handles button 0 against the remembered pressed one. It reads Input, so it must run after the
 * input module.
 */
#include "platform/app/collider_taps.h"

#include "platform/core/screen.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"

namespace engine {
namespace {

// Taking the hook as a member pointer lets one loop serve all the events. A null or inactive
// target gets nothing, so callers needn't check.
void send(GameObject* target, void (Component::*hook)()) {
  if (!target || !target->activeInHierarchy()) return;
  // Index loop: a handler may add components.
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    Component& c = *target->components()[i];
    if (c.isActiveAndEnabled()) (c.*hook)();
  }
}

}  // namespace

// A window's mouse is always somewhere over it; a headless run has a pointer only once scripted
// mouse or touch input arrives (the mouse rests at the top left until then).
bool ColliderTapModule::pointerPresent(Engine& engine) {
  if (pointerSeen_) return true;
  const RenderModule* render = engine.module<RenderModule>();
  bool buttons = false;
  for (int b = 0; b < 3; ++b) {
    buttons |=
        Input::getMouseButton(b) || Input::getMouseButtonDown(b) || Input::getMouseButtonUp(b);
  }
  // Screen y grows upwards, so the top left of a 720-pixel-high screen is (0, 720).
  Vec2 restingMouse(0, static_cast<float>(Screen::height()));
  pointerSeen_ = (render && !render->headless()) || buttons || Input::touchCount() > 0 ||
                 Input::mousePosition() != restingMouse;
  return pointerSeen_;
}

GameObject* ColliderTapModule::objectUnderPointer(Engine& engine) {
  if (!pointerPresent(engine)) return nullptr;
  Camera* camera = Camera::main(engine);
  if (!camera) return nullptr;
  Vec2 pointer = Input::mousePosition();
  if (auto* gui = engine.module<GuiModule>(); gui && gui->isPointerOverGui(pointer)) return nullptr;
  Ray ray = camera->screenPointToRay({pointer.x, pointer.y, 0});
  ++raysCast_;
  RaycastHit hit;
  // Colliders beyond the far clip plane, where the camera draws nothing, can't be hit.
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
    // Drags go to the object the press began on, even after the pointer has left it. The press
    // frame itself sends no drag.
    send(pressed_.get(), &Component::onMouseDrag);
  }
  // A separate test, so a press and release within one frame still give down, up and the button
  // click.
  if (Input::getMouseButtonUp(0)) {
    GameObject* pressed = pressed_.get();
    send(pressed, &Component::onMouseUp);
    if (pressed && pressed == under) send(pressed, &Component::onMouseUpAsButton);
    pressed_.reset();
  }
}

}  // namespace engine
