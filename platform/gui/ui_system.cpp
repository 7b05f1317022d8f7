/*
 * Each walk() places the shown canvases and their objects, parents before children, draws them if
 * asked, and rebuilds targets_, the tap-taking quads in drawing order. Pointer calls search that
 * list from the back, so they answer for the last refresh() or draw(), and one of these must run
 * first. From the graphic that was hit, handlerObject() climbs to the nearest object with an
 * enabled handler and sendTo() delivers the event there. Presses are remembered by pointer id from
 * press() to release(), and one hovered object is kept for enter and exit.
 */
#include "platform/gui/ui_system.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_pointer_handlers.h"
#include "platform/gui/ui_selectable.h"
#include "platform/gui/ui_text.h"

namespace engine {

namespace {
// The sign tells which side of the line from a to b the point p is on; zero is on the line.
float cross(const Vec2& a, const Vec2& b, const Vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

Vec2 bottomLeft(const Vec2& topLeft) {
  return {topLeft.x, static_cast<float>(Screen::height()) - topLeft.y};
}

// The nearest object from `from` upwards with an enabled component that handles H.
template <class H>
GameObject* handlerObject(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    }
  }
  return nullptr;
}

template <class H, class F>
void sendTo(GameObject* object, F&& call) {
  if (!object) return;
  // Index loop: a handler may add components.
  for (std::size_t i = 0; i < object->components().size(); ++i) {
    Component* c = object->components()[i].get();
    if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) call(*h);
  }
}
}  // namespace

bool UiSystem::Target::contains(const Vec2& p) const {
  // Inside a convex quad the point is on the same side of all four edges. Both signs are accepted
  // because a mirrored element reverses its corner order; points on an edge count as inside.
  float s[4];
  for (int i = 0; i < 4; ++i) s[i] = cross(corners[i], corners[(i + 1) % 4], p);
  bool allPositive = s[0] >= 0 && s[1] >= 0 && s[2] >= 0 && s[3] >= 0;
  bool allNegative = s[0] <= 0 && s[1] <= 0 && s[2] <= 0 && s[3] <= 0;
  return allPositive || allNegative;
}

void UiSystem::refresh(const Engine& engine) {
  walk(engine, nullptr);
}

void UiSystem::draw(const Engine& engine, DrawList2D& out, bool drawing) {
  walk(engine, drawing ? &out : nullptr);
}

void UiSystem::walk(const Engine& engine, DrawList2D* out) {
  targets_.clear();
  const float h = static_cast<float>(Screen::height());
  // World units of an overlay are screen pixels from the bottom left; quads count from the top.
  const Mat4 flip = glm::scale(glm::translate(Mat4(1), Vec3(0, h, 0)), Vec3(1, -1, 1));
  Canvas::shown(engine, canvases_);
  for (Canvas* canvas : canvases_) {
    canvas->fitToScreen();
    visit(canvas->gameObject(), out, flip);
  }
}

void UiSystem::visit(GameObject& object, DrawList2D* out, const Mat4& flip) {
  if (!object.activeInHierarchy()) return;
  // Placed before the world matrix is read and before the children are visited, since both depend
  // on it.
  if (auto* rt = object.getComponent<RectTransform>()) rt->place();
  const Mat4& world = object.transform().localToWorldMatrix();
  UiDrawContext context;
  context.localToScreen = flip * world;
  // The length of the matrix's y column, so rotation in the screen plane does not change the
  // scale; the floor keeps it above zero for a collapsed element.
  context.pixelScale = std::max(0.01f, glm::length(Vec2(world[1][0], world[1][1])));
  context.out = out;
  for (const auto& c : object.components()) {
    // Controls tint in a pass of their own, so a graphic listed before its control on the same
    // object still draws with the current tint.
    if (auto* s = objectAs<UISelectable>(c.get()); s && s->isActiveAndEnabled()) {
      s->applyTint();
    }
  }
  for (const auto& c : object.components()) {
    auto* g = objectAs<UIGraphic>(c.get());
    if (!g || !g->enabled()) continue;
    if (out) g->draw(context);
    if (g->raycastTarget) {
      Rect r = g->rectTransform().rect();
      Target t;
      t.graphic = g;
      const Vec2 local[4] = {{r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, {r.x, r.y}};
      for (int i = 0; i < 4; ++i) {
        Vec4 p = context.localToScreen * Vec4(local[i].x, local[i].y, 0, 1);
        t.corners[i] = {p.x, p.y};
      }
      targets_.push_back(t);
    }
  }
  // Children come after their parent, so they draw over it and win the taps where they overlap.
  for (Transform* child : object.transform().children()) visit(child->gameObject(), out, flip);
}

GameObject* UiSystem::raycast(const Vec2& point) const {
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    // Checked again because handlers may have removed or disabled the graphic since the walk.
    UIGraphic* g = it->graphic.get();
    if (g && g->isActiveAndEnabled() && it->contains(point)) return &g->gameObject();
  }
  return nullptr;
}

bool UiSystem::contains(const Vec2& point) const {
  return raycast(point) != nullptr;
}

bool UiSystem::press(const PointerSample& p) {
  GameObject* hit = raycast(p.position);
  if (!hit) return false;
  PointerEventData data{p.id, bottomLeft(p.position), bottomLeft(p.position)};
  GameObject* down = handlerObject<UIPointerDownHandler>(hit);
  sendTo<UIPointerDownHandler>(down, [&](UIPointerDownHandler& h) { h.onPointerDown(data); });
  GameObject* click = handlerObject<UIPointerClickHandler>(hit);
  // With no down handler the click object stands in, so it can still hear the release. A hit with
  // neither handler is stored too and still counts as a press on the UI.
  presses_[p.id] = {down ? down : click, click, data.pressPosition};
  return true;
}

void UiSystem::release(const PointerSample& p) {
  auto it = presses_.find(p.id);
  if (it == presses_.end()) return;
  Press press = it->second;
  // Copied and erased before any handler runs, so a handler that calls press() or clear() cannot
  // disturb the values used below.
  presses_.erase(it);
  PointerEventData data{p.id, bottomLeft(p.position), press.pressPosition};
  sendTo<UIPointerUpHandler>(press.upTarget.get(),
                             [&](UIPointerUpHandler& h) { h.onPointerUp(data); });
  GameObject* pressed = press.clickTarget.get();
  if (p.canceled || !pressed) return;
  // The climb is repeated from the release point, so sliding from a button's label to its
  // background is still a click, while leaving the button is not.
  if (handlerObject<UIPointerClickHandler>(raycast(p.position)) != pressed) return;
  sendTo<UIPointerClickHandler>(pressed, [&](UIPointerClickHandler& h) { h.onPointerClick(data); });
}

void UiSystem::hover(std::optional<Vec2> point) {
  GameObject* now = point ? handlerObject<UIPointerEnterHandler>(raycast(*point)) : nullptr;
  GameObject* before = hovered_.get();
  if (now == before) return;
  // Stored before the events go out, so a handler that calls hover() again is compared with the
  // new object.
  hovered_ = now;
  PointerEventData data{kMousePointer, point ? bottomLeft(*point) : Vec2(0), Vec2(0)};
  sendTo<UIPointerExitHandler>(before, [&](UIPointerExitHandler& h) { h.onPointerExit(data); });
  sendTo<UIPointerEnterHandler>(now, [&](UIPointerEnterHandler& h) { h.onPointerEnter(data); });
}

void UiSystem::listButtons(std::vector<ScreenButton>& out) const {
  const std::size_t first = out.size();
  const float h = static_cast<float>(Screen::height());
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    UIGraphic* g = it->graphic.get();
    if (!g || !g->isActiveAndEnabled()) continue;
    GameObject* object = handlerObject<UIPointerClickHandler>(&g->gameObject());
    UISelectable* control = object ? object->getComponent<UISelectable>() : nullptr;
    if (!control || !control->isInteractable()) continue;
    bool listed = false;
    // A button whose background and label both take taps is met twice in targets_. Only entries
    // added by this call are compared, not what out held before.
    for (std::size_t i = first; i < out.size(); ++i) listed |= out[i].component == control->id();
    if (listed) continue;
    ScreenButton b;
    b.kind = ScreenButtonKind::Retained;
    b.name = object->name();
    if (auto* text = object->getComponentInChildren<UIText>()) b.label = text->text;
    b.component = control->id();
    Vec2 lo{1e30f}, hi{-1e30f};
    for (const Vec3& c : RectTransform::of(*object).worldCorners()) {
      const Vec2 p{c.x, h - c.y};
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    b.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    out.push_back(std::move(b));
  }
}

void UiSystem::clear() {
  targets_.clear();
  presses_.clear();
  hovered_.reset();
}

}  // namespace engine
