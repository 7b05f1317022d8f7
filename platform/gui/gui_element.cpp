/*
 * Keeps one process-wide list of enabled screen-space elements and answers from it which of them
 * are shown and in what order. An element enters the list in onEnable and leaves it in onDisable
 * or, at the latest, in its destructor, so the raw pointers stay valid. shown() filters the list
 * by engine and sorts it bottom first; a caller that wants the top-most element walks the result
 * backwards.
 */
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
// Only grows, so an element that is disabled and enabled again gets a new number and moves above
// others of equal z.
std::uint64_t gEnables = 0;
}  // namespace

GUIElement::~GUIElement() {
  forget(this);
}

void GUIElement::onEnable() {
  if (std::find(registry().begin(), registry().end(), this) == registry().end()) {
    registry().push_back(this);
    enableOrder_ = ++gEnables;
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

void GUIElement::shown(const Engine& engine, std::vector<GUIElement*>& out) {
  out.clear();
  for (GUIElement* e : registry()) {
    if (&e->gameObject().engine() == &engine && e->isActiveAndEnabled()) out.push_back(e);
  }
  // Enable order breaks ties, so the sort needs no buffer to be stable.
  std::sort(out.begin(), out.end(), [](const GUIElement* a, const GUIElement* b) {
    const float za = a->transform().position().z, zb = b->transform().position().z;
    return za != zb ? za < zb : a->enableOrder_ < b->enableOrder_;
  });
}

std::vector<GUIElement*> GUIElement::shown(const Engine& engine) {
  std::vector<GUIElement*> out;
  shown(engine, out);
  return out;
}

}  // namespace engine
