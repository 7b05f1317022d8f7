#include "platform/gui/gui_element.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/screen.h"

namespace engine {

namespace {
std::vector<GUIElement*>& registry() {
  static std::vector<GUIElement*> elements;
  return elements;
}
void forget(GUIElement* e) {
  std::erase(registry(), e);
}
}  // namespace

GUIElement::~GUIElement() {
  forget(this);
}

void GUIElement::onEnable() {
  if (std::find(registry().begin(), registry().end(), this) == registry().end()) {
    registry().push_back(this);
  }
}

void GUIElement::onDisable() {
  forget(this);
}

bool GUIElement::hitTest(const Vec2& screenPoint) const {
  if (!isActiveAndEnabled()) return false;
  return screenRect().contains(screenPoint);
}

Vec2 GUIElement::anchorPoint() const {
  Vec3 p = transform().position();
  return {p.x * static_cast<float>(Screen::width()), p.y * static_cast<float>(Screen::height())};
}

std::vector<GUIElement*> GUIElement::shown(const Engine& engine) {
  std::vector<GUIElement*> out;
  for (GUIElement* e : registry()) {
    if (&e->gameObject().engine() == &engine && e->isActiveAndEnabled()) out.push_back(e);
  }
  std::stable_sort(out.begin(), out.end(), [](const GUIElement* a, const GUIElement* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  return out;
}

}  // namespace engine
