/*
 * Builds interface objects in code: canvases, anchored nodes, cards, labels, buttons and tick
 * boxes, with their rounded pictures drawn pixel by pixel. The larger widgets are put together
 * from the smaller ones, a tick box for example from a node, two cards and a label. A Box gives
 * both the element's rectangle and the pixel size of its picture, and finished pictures are shared
 * through a cache that lasts for the process.
 */
#include "adplacements/panel_kit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "platform/gui/ui_toggle.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace placements_ui {
namespace {

GameObject* child(GameObject& parent, const std::string& name) {
  return parent.scene()->createObject(name, &parent);
}

void place(GameObject& go, const Box& box) {
  RectTransform& rt = RectTransform::of(go);
  // With both anchors on one point, sizeDelta is the element's actual size, not a difference from
  // the parent's.
  rt.anchorMin = rt.anchorMax = box.anchor;
  rt.anchoredPosition = box.offset;
  rt.sizeDelta = box.size;
}

struct Colours {
  Color top, bottom, label;
};

Colours colours(Style style) {
  switch (style) {
    case Style::Primary:
      return {{1.0f, 0.66f, 0.2f, 1}, {0.86f, 0.4f, 0.06f, 1}, {1, 1, 1, 1}};
    case Style::Secondary:
      return {{0.27f, 0.5f, 0.78f, 1}, {0.14f, 0.3f, 0.55f, 1}, {1, 1, 1, 1}};
    case Style::Dark:
      return {{0.2f, 0.22f, 0.28f, 0.95f}, {0.11f, 0.12f, 0.16f, 0.95f}, {1, 1, 1, 1}};
    case Style::Link:
      return {{0, 0, 0, 0}, {0, 0, 0, 0}, {0.55f, 0.8f, 1, 1}};
  }
  return {};
}

// Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The clamp keeps values outside 0 to 1
// from overflowing the byte.
std::uint8_t channel(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Coverage of a pixel by a rounded rectangle (1 inside, 0 outside, soft over one pixel).
float coverage(float x, float y, float w, float h, float r) {
  // Finds the nearest point of the rectangle spanned by the corner centres; the distance to it
  // decides the coverage. For a 100x100 shape with radius 10, pixel centre (3.5, 2.5) is measured
  // from (10, 10): the distance is about 9.92, the coverage about 0.58. The radius must not exceed
  // half of either side, or the clamp bounds would cross.
  const float cx = std::clamp(x, r, w - r);
  const float cy = std::clamp(y, r, h - r);
  const float d = std::hypot(x - cx, y - cy);
  return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

}  // namespace

namespace {

engine::SpritePtr drawRounded(int width, int height, const Color& top, const Color& bottom,
                              float radius, const Color& border) {
  // Eight pixels still leave 3 for the fill between two borders of 2.5, which keeps the inner
  // rectangle's size positive.
  width = std::max(8, width);
  height = std::max(8, height);
  const float r = std::min({radius, width * 0.5f, height * 0.5f});
  const float edge = 2.5f;
  auto texture = std::make_shared<engine::Texture>(width, height, 0);
  texture->filterLinear = true;
  std::vector<std::uint8_t>& pixels = texture->editPixels();
  // Only the rim needs the shape's coverage; between it a row is one colour.
  const int rim = static_cast<int>(std::ceil(r + edge)) + 1;
  auto put = [&](int x, int y, const Color& c, float alpha) {
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = channel(c.r);
    p[1] = channel(c.g);
    p[2] = channel(c.b);
    p[3] = channel(c.a * alpha);
  };
  for (int y = 0; y < height; ++y) {
    // Runs from 0 in the first row to 1 in the last, so both end colours are reached exactly.
    const float t = height > 1 ? static_cast<float>(y) / (height - 1) : 0;
    const Color fillColour = top + (bottom - top) * t;
    // With radius 10 the rim is ceil(12.5) + 1 = 14 pixels. In a 100x60 picture, rows 14 to 45
    // then copy one colour into columns 14 to 85 and compute coverage for the 28 pixels at the
    // sides.
    const bool rimRow = y < rim || y >= height - rim;
    if (!rimRow) {
      const std::uint8_t rgba[4] = {channel(fillColour.r), channel(fillColour.g),
                                    channel(fillColour.b), channel(fillColour.a)};
      std::uint8_t* row = &pixels[static_cast<std::size_t>(y) * width * 4];
      for (int x = rim; x < width - rim; ++x) std::copy(rgba, rgba + 4, row + x * 4);
    }
    for (int x = 0; x < width; ++x) {
      if (!rimRow && x == rim) x = width - rim;
      const float px = x + 0.5f, py = y + 0.5f;
      const float outer = coverage(px, py, width, height, r);
      // Pixels outside the shape stay as the texture was created.
      if (outer <= 0) continue;
      // The same shape moved in by the border width on each side, with its radius reduced to match
      // so the border keeps an even thickness round the corners.
      const float inner = coverage(px - edge, py - edge, width - 2 * edge, height - 2 * edge,
                                   std::max(0.0f, r - edge));
      // inner mixes from border colour at 0 to fill at 1, while outer scales alpha alone, so the
      // soft rim fades without changing colour.
      put(x, y, border + (fillColour - border) * inner, outer);
    }
  }
  return engine::Sprite::create(texture);
}

}  // namespace

engine::SpritePtr roundedSprite(int width, int height, const Color& top, const Color& bottom,
                                float radius, const Color& border) {
  // Panels are built again at every scene load: each picture is drawn once per process.
  static std::map<std::string, engine::SpritePtr> cache;
  // Colours enter the key as the bytes they are drawn with, so 0.5 and 0.501, both 128, share a
  // picture.
  std::string key =
      std::to_string(width) + "x" + std::to_string(height) + "r" + std::to_string(radius);
  for (const Color& c : {top, bottom, border}) {
    for (int i = 0; i < 4; ++i) key += "," + std::to_string(channel(c[i]));
  }
  // A new key inserts a null entry, which marks a picture not drawn yet; assigning through the
  // reference fills the cache.
  engine::SpritePtr& sprite = cache[key];
  if (!sprite) sprite = drawRounded(width, height, top, bottom, radius, border);
  return sprite;
}

GameObject* canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* go = scene.createObject(name);
  auto* c = go->addComponent<engine::Canvas>();
  c->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  c->referenceResolution = kReference;
  c->screenMatchMode = engine::ScreenMatchMode::ShorterSide;
  c->sortingOrder = sortingOrder;
  RectTransform::of(*go);
  return go;
}

GameObject* node(GameObject& parent, const std::string& name, const Box& box) {
  GameObject* go = child(parent, name);
  place(*go, box);
  return go;
}

GameObject* fill(GameObject& parent, const std::string& name) {
  GameObject* go = child(parent, name);
  RectTransform& rt = RectTransform::of(*go);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // With the anchors at opposite corners, sizeDelta is added to the parent's size, so zero makes
  // the child follow the parent at any size.
  rt.sizeDelta = {0, 0};
  rt.anchoredPosition = {0, 0};
  return go;
}

engine::UIImage* card(GameObject& parent, const std::string& name, const Box& box, const Color& top,
                      const Color& bottom, float radius) {
  GameObject* go = node(parent, name, box);
  auto* image = go->addComponent<engine::UIImage>();
  image->sprite = roundedSprite(static_cast<int>(box.size.x), static_cast<int>(box.size.y), top,
                                bottom, radius, {1, 1, 1, 0.22f});
  return image;
}

engine::UIText* text(GameObject& parent, const std::string& name, const std::string& content,
                     int fontSize, const Box& box, engine::TextAnchor alignment,
                     const Color& color) {
  GameObject* go = node(parent, name, box);
  auto* t = go->addComponent<engine::UIText>();
  t->text = content;
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = color;
  // Labels let taps through to whatever lies beneath, such as the image of the button they sit on.
  t->raycastTarget = false;
  return t;
}

engine::UIButton* button(GameObject& parent, const std::string& name, const std::string& label,
                         const Box& box, Style style, int fontSize, GameObject* target,
                         const char* method, const engine::Value& argument) {
  const Colours c = colours(style);
  GameObject* go = node(parent, name, box);
  auto* image = go->addComponent<engine::UIImage>();
  if (style == Style::Link) {
    // A link has no visible picture, but its transparent image still marks the area that takes the
    // tap.
    image->color = {0, 0, 0, 0};
  } else {
    // The corner radius is 30% of the height, capped at 20: a height of 50 gives 15, a height of
    // 80 gives 20 instead of 24.
    image->sprite = roundedSprite(static_cast<int>(box.size.x), static_cast<int>(box.size.y), c.top,
                                  c.bottom, std::min(box.size.y * 0.3f, 20.0f), {1, 1, 1, 0.3f});
  }
  auto* b = go->addComponent<engine::UIButton>();
  // Without a target or a method the button is still built, with no action bound here.
  if (target && method) b->onClick.addBinding(target, method, argument);
  if (!label.empty()) {
    engine::UIText* t = text(*go, name + "Text", label, fontSize,
                             Box{{0.5f, 0.5f}, {0, 0}, {box.size.x - 12, box.size.y}},
                             engine::TextAnchor::MiddleCenter, c.label);
    t->fontStyle = engine::FontStyle::Bold;
  }
  return b;
}

engine::UIToggle* tickBox(GameObject& parent, const std::string& name, const std::string& label,
                          const Box& box, int fontSize) {
  GameObject* go = node(parent, name, box);
  auto* hit = go->addComponent<engine::UIImage>();
  hit->color = {0, 0, 0, 0};  // the whole row takes the tap
  const float side = std::min(box.size.y, 40.0f);
  engine::UIImage* frame = card(*go, name + "Box", Box{{0, 0.5f}, {side * 0.5f, 0}, {side, side}},
                                {0.95f, 0.95f, 0.97f, 1}, {0.85f, 0.86f, 0.9f, 1}, 6);
  // The frame and the mark give up taps so that these reach the row's own image.
  frame->raycastTarget = false;
  engine::UIImage* mark =
      card(frame->gameObject(), name + "Mark", Box{{0.5f, 0.5f}, {0, 0}, {side - 14, side - 14}},
           {1.0f, 0.66f, 0.2f, 1}, {0.86f, 0.4f, 0.06f, 1}, 4);
  mark->raycastTarget = false;
  // The label takes what the box and a gap of 12 leave over. In a 400x60 row the box is 40 wide,
  // so the label is 348 wide and centred at 52 + 174 = 226, running from 52 to the row's end at
  // 400.
  text(*go, name + "Label", label, fontSize,
       Box{{0, 0.5f},
           {side + 12 + (box.size.x - side - 12) * 0.5f, 0},
           {box.size.x - side - 12, box.size.y}},
       engine::TextAnchor::MiddleLeft, {0.92f, 0.93f, 0.96f, 1});
  auto* toggle = go->addComponent<engine::UIToggle>();
  toggle->graphic = mark;
  toggle->targetGraphic = frame;
  toggle->setIsOnWithoutNotify(false);
  return toggle;
}

}  // namespace placements_ui
