/*
 * Records the quads and buttons of one GUI pass and matches pointers against the buttons of the
 * pass before. Between passes, press and release test the finished list and turn a press and
 * release on one button number into a click. Then begin resets the recording, addButton hands out
 * numbers in call order, takeClick consumes waiting clicks, and end sorts both lists, emits the
 * quads and makes the new buttons the finished list.
 */
#include "platform/gui/immediate_pass.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

bool ImmediatePass::Button::contains(const Vec2& screenPoint) const {
  Vec4 p = toGui * Vec4(screenPoint.x, screenPoint.y, 0, 1);
  return rect.contains({p.x, p.y});
}

const ImmediatePass::Button* ImmediatePass::topmost(const Vec2& screenPoint) const {
  // The list was left sorted by end, so the first enabled hit is the one in front; a disabled
  // button lets the point through to whatever lies below.
  for (std::size_t i = 0; i < shownCount_; ++i) {
    const Button& b = shown_[i];
    if (b.enabled && b.contains(screenPoint)) return &b;
  }
  return nullptr;
}

const ImmediatePass::Button* ImmediatePass::previous(std::uint32_t id) const {
  for (std::size_t i = 0; i < shownCount_; ++i) {
    if (shown_[i].id == id) return &shown_[i];
  }
  return nullptr;
}

bool ImmediatePass::press(const PointerSample& p) {
  const Button* b = topmost(p.position);
  if (!b) return false;
  held_[p.id] = b->id;
  return true;
}

void ImmediatePass::release(const PointerSample& p) {
  auto it = held_.find(p.id);
  if (it == held_.end()) return;
  const Button* b = previous(it->second);
  // The button is looked up in the latest finished pass, so its present place and state decide,
  // not those at the press.
  if (!p.canceled && b && b->enabled && b->contains(p.position))
    clicks_.push_back({b->id, p.position});
  held_.erase(it);
}

bool ImmediatePass::contains(const Vec2& screenPoint) const {
  return topmost(screenPoint) != nullptr;
}

void ImmediatePass::clearPointers() {
  held_.clear();
  clicks_.clear();
  // Forgetting the finished list as well makes press and contains miss until the next end.
  shownCount_ = 0;
}

void ImmediatePass::begin(std::optional<Vec2> hoverPoint, bool drawing) {
  commands_.clear();
  buttonCount_ = 0;
  hover_ = hoverPoint;
  order_ = 0;
  nextButton_ = 1;
  nextText_ = 0;
  owner_ = {};
  taken_.clear();
  drawing_ = drawing;
}

void ImmediatePass::end(DrawList2D& out) {
  // Higher depth lies underneath; equal depths keep their call order (orders are unique, so a
  // plain sort is stable here and needs no buffer).
  std::sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  for (const Command& c : commands_) out.add(c.quad);
  const auto pass = buttons_.begin() + static_cast<std::ptrdiff_t>(buttonCount_);
  // The reverse of the quads' order, as the hit test wants the front first: of two buttons at
  // depth 0 with orders 3 and 5, the later call, 5, is found first.
  std::sort(buttons_.begin(), pass, [](const Button& a, const Button& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order > b.order;
  });
  std::swap(buttons_, shown_);
  shownCount_ = buttonCount_;
  buttonCount_ = 0;
  commands_.clear();
  clicks_.clear();  // a click whose button was not drawn again is dropped
}

void ImmediatePass::addQuad(Quad2D quad, int depth) {
  commands_.push_back({depth, order_++, std::move(quad)});
}

std::uint32_t ImmediatePass::addButton(const Rect& rect, const Mat4& matrix, int depth,
                                       bool enabled, std::string_view label) {
  // A reused slot still holds a button of an earlier pass, so every field must be set below.
  if (buttonCount_ == buttons_.size()) buttons_.emplace_back();
  Button& b = buttons_[buttonCount_++];
  // Disabled buttons use up a number too, so switching one off doesn't renumber those after it.
  b.id = nextButton_++;
  b.depth = depth;
  b.order = order_++;
  b.rect = rect;
  b.toScreen = matrix;
  b.toGui = glm::inverse(matrix);
  b.enabled = enabled;
  b.label.assign(label);
  b.owner = owner_;
  return b.id;
}

bool ImmediatePass::takeClick(std::uint32_t button, const Rect& rect, const Mat4& matrix) {
  auto it = std::find_if(clicks_.begin(), clicks_.end(),
                         [&](const Click& c) { return c.button == button; });
  if (it == clicks_.end()) return false;
  Vec4 p = glm::inverse(matrix) * Vec4(it->at.x, it->at.y, 0, 1);
  // Removed before the rectangle test, so a click that misses is spent and can't be offered again.
  clicks_.erase(it);
  if (!rect.contains({p.x, p.y})) return false;
  taken_.push_back({owner_, button});
  return true;
}

bool ImmediatePass::isHeld(std::uint32_t button) const {
  for (const auto& [pointer, id] : held_) {
    if (id == button) return true;
  }
  return false;
}

bool ImmediatePass::isHovered(const Rect& rect, const Mat4& matrix) const {
  if (!hover_) return false;
  Vec4 p = glm::inverse(matrix) * Vec4(hover_->x, hover_->y, 0, 1);
  return rect.contains({p.x, p.y});
}

// Still answers after end, as the list is emptied only by begin.
bool ImmediatePass::clicked(ObjectId owner, std::uint32_t id) const {
  return std::any_of(taken_.begin(), taken_.end(),
                     [&](const Taken& t) { return t.owner == owner && t.button == id; });
}

CachedTextLayout& ImmediatePass::nextTextLayout() {
  if (nextText_ == texts_.size()) texts_.emplace_back();
  return texts_[nextText_++];
}

void ImmediatePass::listButtons(std::vector<ScreenButton>& out) const {
  for (std::size_t i = 0; i < shownCount_; ++i) {
    const Button& b = shown_[i];
    if (!b.enabled) continue;
    ScreenButton s;
    s.kind = ScreenButtonKind::Immediate;
    // An owner that no longer resolves leaves the name empty; the button is still listed.
    auto* owner = objectAs<Component>(resolveObject(b.owner));
    if (owner) s.name = owner->gameObject().name();
    s.label = b.label;
    s.component = b.owner;
    s.immediateId = b.id;
    // The box of the rectangle's corners on the screen.
    const Vec2 corners[4] = {{b.rect.x, b.rect.y},
                             {b.rect.xMax(), b.rect.y},
                             {b.rect.xMax(), b.rect.yMax()},
                             {b.rect.x, b.rect.yMax()}};
    // Starting bounds that the first corner replaces; taking all four corners keeps the box right
    // when toScreen rotates.
    Vec2 lo{1e30f}, hi{-1e30f};
    for (const Vec2& c : corners) {
      Vec4 p = b.toScreen * Vec4(c.x, c.y, 0, 1);
      lo = glm::min(lo, Vec2(p.x, p.y));
      hi = glm::max(hi, Vec2(p.x, p.y));
    }
    s.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    out.push_back(std::move(s));
  }
}

}  // namespace engine
