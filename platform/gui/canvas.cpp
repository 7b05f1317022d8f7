/*
 * Keeps a process-wide list of enabled canvases and fits a root canvas to the screen. onEnable()
 * and onDisable() maintain the list, shown() filters and sorts it for one engine, and
 * fitToScreen() turns the scale from computedScale() into a box size and a Transform. That scale
 * is cached against the values it was worked out from.
 */
#include "platform/gui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/rect_transform.h"

namespace engine {

namespace {
// Raw pointers, not owned, so a canvas must leave the list before it dies; the destructor sees to
// that even if onDisable() never ran.
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
void forget(Canvas* c) {
  std::erase(registry(), c);
}
}  // namespace

Canvas::~Canvas() {
  forget(this);
}

void Canvas::awake() {
  RectTransform::of(gameObject());
}

void Canvas::onEnable() {
  if (std::find(registry().begin(), registry().end(), this) == registry().end()) {
    registry().push_back(this);
  }
}

void Canvas::onDisable() {
  forget(this);
}

float Canvas::computedScale() const {
  const ScaleInputs now{{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                        uiScaleMode,
                        scaleFactor,
                        referenceResolution,
                        screenMatchMode,
                        matchWidthOrHeight};
  // scaled_ guards the first call, when scale_ holds no computed answer yet.
  if (scaled_ && now == scaledFor_) return scale_;
  scaledFor_ = now;
  scaled_ = true;
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
    // The floor keeps a zero or negative factor from reaching the division in fitToScreen().
    scale_ = std::max(scaleFactor, 1e-4f);
  } else {
    scale_ = std::max(
        screenScale(now.screen, referenceResolution, screenMatchMode, matchWidthOrHeight), 1e-4f);
  }
  return scale_;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().getComponent<Canvas>()) return false;
  }
  return true;
}

void Canvas::fitToScreen() {
  if (renderMode != CanvasRenderMode::ScreenSpaceOverlay && !modeNoted_) {
    log(str("Canvas \"", name(), "\" is drawn as a screen-space overlay"));
    modeNoted_ = true;
  }
  const float s = computedScale();
  const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  RectTransform& rt = RectTransform::of(gameObject());
  rt.anchorMin = rt.anchorMax = Vec2(0);
  rt.pivot = Vec2(0.5f);
  rt.anchoredPosition = Vec2(0);
  // In canvas units: a 1600x1200 screen at scale 2 gives an 800x600 box, which the Transform's
  // scale brings back to full size.
  rt.sizeDelta = screen / s;
  Transform& t = transform();
  const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
  const Vec3 scale{s, s, 1};
  if (!t.parent()) {
    // Local values compare exactly, so a still screen leaves the Transform untouched.
    if (t.localPosition() != centre) t.setLocalPosition(centre);
    if (t.localRotation() != kIdentity) t.setLocalRotation(kIdentity);
    if (t.localScale() != scale) t.setLocalScale(scale);
    return;
  }
  t.setPosition(centre);
  t.setRotation(kIdentity);
  // Cancels the parent's scale: with s at 3 under a parent scaled by 2 the local scale is 1.5, and
  // the product is 3 again.
  t.setLocalScale(scale / t.parent()->lossyScale());
}

void Canvas::shown(const Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : registry()) {
    if (&c->gameObject().engine() == &engine && c->isActiveAndEnabled() && c->isRootCanvas()) {
      out.push_back(c);
    }
  }
  // Creation indexes are unique: a plain sort is stable and needs no buffer.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationIndex() < b->creationIndex();
  });
}

std::vector<Canvas*> Canvas::shown(const Engine& engine) {
  std::vector<Canvas*> out;
  shown(engine, out);
  return out;
}

}  // namespace engine
