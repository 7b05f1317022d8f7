/*
 * Turns pointer samples into mouse hooks on the objects of the legacy elements. press() finds the
 * top-most object and remembers it under the pointer's id; hold() and release() then go to that
 * object wherever the pointer has moved since. hover() tracks its own single object for enter,
 * over and exit.
 */
#include "platform/gui/gui_element_events.h"

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_element.h"

namespace engine {

namespace {
Vec2 bottomLeft(const Vec2& topLeft) {
  return {topLeft.x, static_cast<float>(Screen::height()) - topLeft.y};
}

void sendHook(GameObject* object, void (Component::*hook)()) {
  if (!object) return;
  // Index loop: a hook may add components.
  for (std::size_t i = 0; i < object->components().size(); ++i) {
    Component* c = object->components()[i].get();
    if (c->isActiveAndEnabled()) (c->*hook)();
  }
}
}  // namespace

GameObject* GuiElementEvents::topmost(const Engine& engine, const Vec2& point) const {
  GUIElement::shown(engine, shown_);
  // Pointers count y from the top, hitTest from the bottom: y 100 on a 360-pixel-high screen
  // becomes 260.
  const Vec2 p = bottomLeft(point);
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    if ((*it)->hitTest(p)) return &(*it)->gameObject();
  }
  return nullptr;
}

bool GuiElementEvents::contains(const Engine& engine, const Vec2& point) const {
  return topmost(engine, point) != nullptr;
}

bool GuiElementEvents::press(const Engine& engine, const PointerSample& p) {
  GameObject* hit = topmost(engine, p.position);
  if (!hit) return false;
  pressed_[p.id] = hit;
  sendHook(hit, &Component::onMouseDown);
  return true;
}

void GuiElementEvents::hold(const PointerSample& p) {
  auto it = pressed_.find(p.id);
  if (it != pressed_.end()) sendHook(it->second.get(), &Component::onMouseDrag);
}

void GuiElementEvents::release(const Engine& engine, const PointerSample& p) {
  auto it = pressed_.find(p.id);
  if (it == pressed_.end()) return;
  GameObject* pressed = it->second.get();
  // Erased before the hooks run: a hook that led to clear() would otherwise leave this iterator
  // dangling.
  pressed_.erase(it);
  sendHook(pressed, &Component::onMouseUp);
  // Looked up again after onMouseUp, so a finger that slid off, or an element that hook disabled,
  // gives no button click.
  if (pressed && !p.canceled && topmost(engine, p.position) == pressed) {
    sendHook(pressed, &Component::onMouseUpAsButton);
  }
}

void GuiElementEvents::hover(const Engine& engine, std::optional<Vec2> point) {
  GameObject* now = point ? topmost(engine, *point) : nullptr;
  GameObject* before = hovered_.get();
  if (now != before) {
    hovered_ = now;
    sendHook(before, &Component::onMouseExit);
    sendHook(now, &Component::onMouseEnter);
  }
  sendHook(now, &Component::onMouseOver);
}

void GuiElementEvents::clear() {
  pressed_.clear();
  hovered_.reset();
}

}  // namespace engine
