/*
 * Fills in sprite defaults and converts the bottom-left pixel cut to top-left fractions.
 */
#include "platform/gui/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(TexturePtr texture, Rect rect, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  if (texture && rect.width <= 0 && rect.height <= 0) {
    rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  // Read before the next line moves the texture away.
  s->name = texture ? texture->name : std::string();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

Rect Sprite::uv() const {
  if (!texture) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // A 64 high cut at the bottom of a 256 high texture starts at 1 - 64 / 256 = 0.75.
  return {rect.x / w, 1 - rect.yMax() / h, rect.width / w, rect.height / h};
}

}  // namespace engine
