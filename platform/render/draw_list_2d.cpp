/*
 * Appends an axis-aligned rectangle as a four-corner quad, pairing screen corners and texture
 * coordinates clockwise from the top left, after the quads already listed.
 */
#include "platform/render/draw_list_2d.h"

namespace engine {

void DrawList2D::addRect(const Rect& screen, const Color& color, TexturePtr texture,
                         const Rect& uv) {
  Quad2D q;
  q.corners[0] = {screen.x, screen.y};
  q.corners[1] = {screen.xMax(), screen.y};
  q.corners[2] = {screen.xMax(), screen.yMax()};
  q.corners[3] = {screen.x, screen.yMax()};
  q.setUv(uv);
  q.color = color;
  q.texture = std::move(texture);
  quads_.push_back(std::move(q));
}

}  // namespace engine
