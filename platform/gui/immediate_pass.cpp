#include "platform/gui/immediate_pass.h"

#include <algorithm>

namespace engine {

bool ImmediatePass::Button::contains(const Vec2& screenPoint) const {
  Vec4 p = toGui * Vec4(screenPoint.x, screenPoint.y, 0, 1);
  return rect.contains({p.x, p.y});
}

const ImmediatePass::Button* ImmediatePass::topmost(const Vec2& screenPoint) const {
  for (const Button& b : shown_) {
    if (b.enabled && b.contains(screenPoint)) return &b;
  }
  return nullptr;
}

const ImmediatePass::Button* ImmediatePass::previous(std::uint32_t id) const {
  for (const Button& b : shown_) {
    if (b.id == id) return &b;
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
  shown_.clear();
}

void ImmediatePass::begin(std::optional<Vec2> hoverPoint) {
  commands_.clear();
  buttons_.clear();
  hover_ = hoverPoint;
  order_ = 0;
  nextButton_ = 1;
}

void ImmediatePass::end(DrawList2D& out) {
  // Higher depth lies underneath; equal depths keep their call order.
  std::stable_sort(commands_.begin(), commands_.end(),
                   [](const Command& a, const Command& b) { return a.depth > b.depth; });
  for (Command& c : commands_) out.add(c.quad);
  std::stable_sort(buttons_.begin(), buttons_.end(), [](const Button& a, const Button& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order > b.order;
  });
  shown_ = std::move(buttons_);
  buttons_.clear();
  commands_.clear();
  clicks_.clear();  // a click whose button was not drawn again is dropped
}

void ImmediatePass::addQuad(Quad2D quad, int depth) {
  commands_.push_back({depth, order_++, std::move(quad)});
}

std::uint32_t ImmediatePass::addButton(const Rect& rect, const Mat4& matrix, int depth,
                                       bool enabled) {
  Button b;
  b.id = nextButton_++;
  b.depth = depth;
  b.order = order_++;
  b.rect = rect;
  b.toGui = glm::inverse(matrix);
  b.enabled = enabled;
  buttons_.push_back(b);
  return b.id;
}

bool ImmediatePass::takeClick(std::uint32_t button, const Rect& rect, const Mat4& matrix) {
  auto it = std::find_if(clicks_.begin(), clicks_.end(),
                         [&](const Click& c) { return c.button == button; });
  if (it == clicks_.end()) return false;
  Vec4 p = glm::inverse(matrix) * Vec4(it->at.x, it->at.y, 0, 1);
  clicks_.erase(it);
  return rect.contains({p.x, p.y});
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

}  // namespace engine
