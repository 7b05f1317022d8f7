// A picture cut from a texture for UI images: the texture and the part of it to show.
#pragma once

#include <memory>
#include <string>

#include "platform/core/mathf.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/texture.h"

namespace engine {

struct Sprite {
  TexturePtr texture;
  Rect rect;               // texture pixels from its BOTTOM left, as sprites are cut
  Vec2 pivot{0.5f, 0.5f};  // fraction of rect
  std::string name;

  // The whole texture when rect is left empty; the name defaults to the texture's.
  static std::shared_ptr<Sprite> create(TexturePtr texture, Rect rect = {},
                                        Vec2 pivot = {0.5f, 0.5f});
  // 0..1 texture coordinates with (0,0) at the picture's top left, as quads take them.
  Rect uv() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
