/*
 * Draws immediate-mode labels, boxes, buttons and pictures as textured quads. Calls work between
 * beginPass() and endPass(), which set and clear the current pass; outside it they draw nothing,
 * with one warning. Labels, boxes and buttons go through draw(), which paints a background and
 * then a picture or text, and the pieces end in emit(), which applies the shared matrix and depth.
 * The tint comes from the shared color and enabled, so callers set these before the control they
 * are meant for.
 */
#include "platform/gui/gui.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/gui/immediate_pass.h"
#include "platform/gui/text_layout.h"

namespace engine {

Mat4 GUI::matrix{1.0f};
Color GUI::color{1, 1, 1, 1};
int GUI::depth = 0;
bool GUI::enabled = true;

namespace {
ImmediatePass* gPass = nullptr;

ImmediatePass* pass() {
  static bool warned = false;
  if (!gPass && !warned) {
    logWarning("GUI calls draw only inside onGUI");
    warned = true;
  }
  return gPass;
}

void warnOnce(bool& warned, std::string_view line) {
  if (warned) return;
  logWarning(line);
  warned = true;
}

Vec2 toScreen(float x, float y) {
  Vec4 p = GUI::matrix * Vec4(x, y, 0, 1);
  return {p.x, p.y};
}

// Screen pixels per GUI unit along y: text is rasterised at this scale to stay sharp.
float pixelScale() {
  // The length of the matrix's y column, so rotation doesn't count: a matrix scaling y by 2 gives
  // 2. The floor keeps text from being laid out at scale zero.
  return std::max(0.01f, glm::length(Vec2(GUI::matrix[1][0], GUI::matrix[1][1])));
}

Color tinted(Color c) {
  c *= GUI::color;
  if (!GUI::enabled) c.a *= 0.5f;
  return c;
}

// uv: 0..1 inside the picture, (0,0) its top left.
void emit(ImmediatePass& p, const Rect& r, const Rect& uv, const TexturePtr& texture,
          const Color& color) {
  // Each corner goes through the matrix by itself, so a rotated GUI gives a rotated quad and not
  // its bounding box.
  Quad2D q;
  q.corners[0] = toScreen(r.x, r.y);
  q.corners[1] = toScreen(r.xMax(), r.y);
  q.corners[2] = toScreen(r.xMax(), r.yMax());
  q.corners[3] = toScreen(r.x, r.yMax());
  q.setUv(uv);
  q.color = color;
  q.texture = texture;
  p.addQuad(std::move(q), GUI::depth);
}

// A background picture cut in nine: corners keep their size, edges and middle stretch.
void emitSliced(ImmediatePass& p, const Rect& r, const TexturePtr& texture,
                const RectOffset& border, const Color& color) {
  if (border.horizontal() == 0 && border.vertical() == 0) {
    emit(p, r, {0, 0, 1, 1}, texture, color);
    return;
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // Opposite borders get at most half the box each, so they can't overlap: borders of 20 in a box
  // 30 wide become 15 and 15, and the empty middle column is skipped. The texture cuts below still
  // use the full border, which squeezes the corner picture.
  const float l = std::min<float>(border.left, r.width * 0.5f);
  const float rt = std::min<float>(border.right, r.width * 0.5f);
  const float t = std::min<float>(border.top, r.height * 0.5f);
  const float b = std::min<float>(border.bottom, r.height * 0.5f);
  const float xs[] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
  const float us[] = {0, border.left / w, 1 - border.right / w, 1};
  const float ys[] = {r.y, r.y + t, r.yMax() - b, r.yMax()};
  const float vs[] = {0, border.top / h, 1 - border.bottom / h, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (part.width <= 0 || part.height <= 0) continue;
      emit(p, part, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, texture, color);
    }
  }
}

// Cuts r to the clip rectangle, moving uv along; false when nothing is left.
bool clipTo(Rect& r, Rect& uv, const Rect& clip) {
  float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
  float x1 = std::min(r.xMax(), clip.xMax()), y1 = std::min(r.yMax(), clip.yMax());
  // Must come before the divisions: a rectangle without width or height ends here.
  if (x1 <= x0 || y1 <= y0) return false;
  // Texture units per GUI unit. A glyph from x 90 to 110 cut at 100 keeps the left half of its uv
  // width.
  float su = uv.width / r.width, sv = uv.height / r.height;
  uv = {uv.x + (x0 - r.x) * su, uv.y + (y0 - r.y) * sv, (x1 - x0) * su, (y1 - y0) * sv};
  r = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void drawText(ImmediatePass& p, const Rect& box, std::string_view text, const GUIStyle& style,
              const Color& color) {
  GUISkin& skin = GUI::skin();
  FontPtr font = style.font ? style.font : skin.font ? skin.font : Font::defaultFont();
  if (!font) {
    static bool warned = false;
    warnOnce(warned, "GUI text has no font to draw with");
    return;
  }
  TextSettings s;
  s.fontSize = style.fontSize > 0 ? style.fontSize : skin.fontSize;
  s.fontStyle = style.fontStyle;
  s.anchor = style.alignment;
  s.wordWrap = style.wordWrap;
  s.pixelScale = pixelScale();
  const TextLayout& layout = p.nextTextLayout().get(font, text, box, s);
  for (const GlyphQuad& g : layout.glyphs) {
    Rect rect = g.rect, uv = g.uv;
    if (style.clipping == TextClipping::Clip && !clipTo(rect, uv, box)) continue;
    emit(p, rect, uv, g.texture, color);
  }
}

// A picture at its own size, shrunk to fit the box, placed by the style's alignment.
void drawImage(ImmediatePass& p, const Rect& box, const TexturePtr& image, TextAnchor alignment,
               const Color& color) {
  float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
  // The 1 forbids enlarging. A 400x200 picture in a 100x100 box shrinks by 0.25 to 100x50.
  float shrink = std::min({1.0f, box.width / w, box.height / h});
  if (shrink <= 0) return;
  w *= shrink;
  h *= shrink;
  int a = static_cast<int>(alignment);
  // The alignment's value is read as a cell of a 3x3 grid, counted row by row: 5 gives column 2
  // and row 1, the right edge at mid-height. TextAnchor's order must keep to this.
  Rect r{box.x + (box.width - w) * 0.5f * (a % 3), box.y + (box.height - h) * 0.5f * (a / 3), w, h};
  emit(p, r, {0, 0, 1, 1}, image, color);
}
}  // namespace

GUISkin& GUI::skin() {
  static GUISkin skin = GUISkin::makeDefault();
  return skin;
}

void GUI::beginPass(ImmediatePass* pass) {
  // Shared state starts fresh with each pass, so a matrix or tint left by the last one doesn't
  // carry over.
  gPass = pass;
  matrix = Mat4(1.0f);
  color = Color(1, 1, 1, 1);
  depth = 0;
  enabled = true;
}

void GUI::endPass() {
  gPass = nullptr;
}

void GUI::draw(const Rect& rect, Content content, const GUIStyle& style, bool hover, bool held) {
  ImmediatePass* p = pass();
  if (!p || !p->drawing()) return;
  const GUIStyleState* state = &style.normal;
  // Held comes before hover; a style without a held background falls back to hover, then normal.
  if (held && style.active.background) {
    state = &style.active;
  } else if (hover && style.hover.background) {
    state = &style.hover;
  }
  if (state->background) {
    emitSliced(*p, rect, state->background, style.border, tinted({1, 1, 1, 1}));
  }
  Rect inner = style.padding.remove(rect);
  // A set image pointer means picture content even if the texture behind it is null; then neither
  // picture nor text is drawn.
  if (content.image) {
    if (*content.image) drawImage(*p, inner, *content.image, style.alignment, tinted({1, 1, 1, 1}));
  } else if (!content.text.empty()) {
    drawText(*p, inner, content.text, style, tinted(state->textColor));
  }
}

bool GUI::doButton(const Rect& rect, Content content, const GUIStyle& style) {
  ImmediatePass* p = pass();
  if (!p) return false;
  std::string_view label = content.text;
  if (content.image && *content.image) label = (*content.image)->name;
  // Registered even in a pass that isn't drawing, because the click below is asked for by this id.
  std::uint32_t id = p->addButton(rect, matrix, depth, enabled, label);
  draw(rect, content, style, p->isHovered(rect, matrix), p->isHeld(id));
  // takeClick() runs first, so it is called for a disabled button too, whose result is then false.
  return p->takeClick(id, rect, matrix) && enabled;
}

void GUI::label(const Rect& rect, std::string_view text) {
  label(rect, text, skin().label);
}
void GUI::label(const Rect& rect, std::string_view text, const GUIStyle& style) {
  draw(rect, {text, nullptr}, style, false, false);
}
void GUI::label(const Rect& rect, const TexturePtr& image) {
  label(rect, image, skin().label);
}
void GUI::label(const Rect& rect, const TexturePtr& image, const GUIStyle& style) {
  draw(rect, {{}, &image}, style, false, false);
}
void GUI::box(const Rect& rect, std::string_view text) {
  box(rect, text, skin().box);
}
void GUI::box(const Rect& rect, std::string_view text, const GUIStyle& style) {
  draw(rect, {text, nullptr}, style, false, false);
}
bool GUI::button(const Rect& rect, std::string_view text) {
  return button(rect, text, skin().button);
}
bool GUI::button(const Rect& rect, std::string_view text, const GUIStyle& style) {
  return doButton(rect, {text, nullptr}, style);
}
bool GUI::button(const Rect& rect, const TexturePtr& image) {
  return button(rect, image, skin().button);
}
bool GUI::button(const Rect& rect, const TexturePtr& image, const GUIStyle& style) {
  return doButton(rect, {{}, &image}, style);
}

void GUI::drawTexture(const Rect& rect, const TexturePtr& image, ScaleMode scaleMode, bool,
                      float imageAspect) {
  ImmediatePass* p = pass();
  if (!p || !p->drawing()) return;
  if (!image) {
    static bool warned = false;
    warnOnce(warned, "GUI.DrawTexture was given no picture");
    return;
  }
  // Keeps the aspect division below away from zero.
  if (rect.width <= 0 || rect.height <= 0) return;
  float aspect =
      imageAspect > 0 ? imageAspect : static_cast<float>(image->width()) / image->height();
  float rectAspect = rect.width / rect.height;
  Rect r = rect, uv{0, 0, 1, 1};
  if (scaleMode == ScaleMode::ScaleToFit) {
    // The wider shape is limited by width: aspect 2 in a 100x100 rectangle gives height 50, moved
    // down by 25.
    if (aspect > rectAspect) {
      r.height = rect.width / aspect;
      r.y += (rect.height - r.height) * 0.5f;
    } else {
      r.width = rect.height * aspect;
      r.x += (rect.width - r.width) * 0.5f;
    }
  } else if (scaleMode == ScaleMode::ScaleAndCrop) {
    // The quad keeps the whole rectangle and the picture loses its edges: aspect 2 in a square
    // shows u from 0.25 to 0.75.
    if (aspect > rectAspect) {
      uv.width = rectAspect / aspect;
      uv.x = (1 - uv.width) * 0.5f;
    } else {
      uv.height = aspect / rectAspect;
      uv.y = (1 - uv.height) * 0.5f;
    }
  }
  emit(*p, r, uv, image, tinted({1, 1, 1, 1}));
}

void GUI::drawTextureWithTexCoords(const Rect& rect, const TexturePtr& image, const Rect& texCoords,
                                   bool) {
  ImmediatePass* p = pass();
  if (!p || !p->drawing() || !image) return;
  // texCoords counts v from the bottom, emit() from the top: y 0 with height 0.25 becomes v 0.75.
  Rect uv{texCoords.x, 1 - texCoords.y - texCoords.height, texCoords.width, texCoords.height};
  emit(*p, rect, uv, image, tinted({1, 1, 1, 1}));
}

}  // namespace engine
