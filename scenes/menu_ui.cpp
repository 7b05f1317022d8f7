/*
 * Builds menu widgets by layering small helpers: node creates a placed box, image and text put a
 * component on such a box, and button goes through iconButton, which combines both. Sprites are
 * drawn for the size of the box they fill, with the colours taken from one table per Style.
 * Nothing is kept between calls; each helper hands back the object or component it made so that
 * the caller can go on adjusting it. Click handlers are bound by target object and method name,
 * either while the button is built or later through bind.
 */
#include "scenes/menu_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_safe_area.h"
#include "platform/gui/ui_text.h"
#include "scenes/menu_art.h"
#include "scenes/ui_kit.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace scenes::menu_ui {
namespace {

// The first three colour the button's picture; label is the colour of its text.
struct Colours {
  Color top, bottom, border, label;
};

Colours colours(Style style) {
  switch (style) {
    case Style::Primary:
      return {
          {1.0f, 0.66f, 0.2f, 1}, {0.86f, 0.4f, 0.06f, 1}, {1, 0.9f, 0.65f, 0.9f}, {1, 1, 1, 1}};
    case Style::Secondary:
      return {
          {0.27f, 0.5f, 0.78f, 1}, {0.14f, 0.3f, 0.55f, 1}, {0.7f, 0.85f, 1, 0.7f}, {1, 1, 1, 1}};
    case Style::Danger:
      return {
          {0.9f, 0.3f, 0.28f, 1}, {0.65f, 0.12f, 0.12f, 1}, {1, 0.7f, 0.65f, 0.8f}, {1, 1, 1, 1}};
    case Style::Dark:
      return {{0.16f, 0.18f, 0.23f, 0.92f},
              {0.09f, 0.1f, 0.13f, 0.92f},
              {1, 1, 1, 0.25f},
              {1, 1, 1, 1}};
    case Style::Gold:
      return {
          {0.45f, 0.78f, 0.3f, 1}, {0.22f, 0.55f, 0.15f, 1}, {0.8f, 1, 0.7f, 0.8f}, {1, 1, 1, 1}};
  }
  // Reached only by a value outside the five enumerators. With no default case, a compiler can
  // warn when a new Style has no colours.
  return {};
}

int px(float units) {
  return std::max(8, static_cast<int>(std::lround(units)));
}

}  // namespace

Box at(Vec2 anchor, Vec2 offset, Vec2 size) {
  return Box{anchor, offset, size};
}

GameObject* canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  return ui::scaledCanvas(scene, name, sortingOrder, kReference);
}

// Only what is parented to the returned object gets the margin; children put on the canvas itself
// reach the screen's edges.
GameObject* safeArea(GameObject& canvas) {
  GameObject* go = ui::childBox(canvas, "SafeArea");
  go->addComponent<engine::UISafeArea>()->margin = kMargin;
  return go;
}

GameObject* node(GameObject& parent, const std::string& name, const Box& box) {
  GameObject* go = ui::childBox(parent, name);
  placeBox(*go, box);
  return go;
}

GameObject* fill(GameObject& parent, const std::string& name) {
  GameObject* go = ui::childBox(parent, name);
  ui::fillParent(*go);
  return go;
}

engine::UIImage* image(GameObject& parent, const std::string& name, const Box& box,
                       engine::SpritePtr sprite, const Color& color) {
  GameObject* go = node(parent, name, box);
  auto* img = go->addComponent<engine::UIImage>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

engine::UIText* text(GameObject& parent, const std::string& name, const std::string& content,
                     int fontSize, const Box& box, engine::TextAnchor alignment,
                     const Color& color) {
  return ui::addLabel(*node(parent, name, box), content, fontSize, alignment, color);
}

// The shadow is created first so that the real text, a later sibling, draws over it. Only the
// front text is returned, so changing its content afterwards leaves the shadow with the old words.
engine::UIText* shadowedText(GameObject& parent, const std::string& name,
                             const std::string& content, int fontSize, const Box& box,
                             const Color& color) {
  Box shadow = box;
  // The drop is 5% of the font size but at least 2 units: size 46 gives 2.3, and anything up to 40
  // gives 2.
  const float drop = std::max(2.0f, fontSize * 0.05f);
  shadow.offset += Vec2(drop, -drop);
  text(parent, name + "Shadow", content, fontSize, shadow, engine::TextAnchor::MiddleCenter,
       {0, 0, 0, 0.6f})
      ->fontStyle = engine::FontStyle::Bold;
  engine::UIText* t =
      text(parent, name, content, fontSize, box, engine::TextAnchor::MiddleCenter, color);
  t->fontStyle = engine::FontStyle::Bold;
  return t;
}

engine::SpritePtr panelSprite(Vec2 size, const Color& top, const Color& bottom, float radius) {
  return menu_art::roundedBox(px(size.x), px(size.y), top, bottom, radius, {1, 1, 1, 0.18f}, 3);
}

engine::SpritePtr buttonSprite(Vec2 size, Style style) {
  const Colours c = colours(style);
  // Corners follow the height up to a cap: a 72-unit button gets 21.6, a 140-unit one 22.
  // hoverSprite repeats this formula, and the two must stay equal or the outline would change
  // under the pointer.
  const float radius = std::min(size.y * 0.3f, 22.0f);
  return menu_art::roundedBox(px(size.x), px(size.y), c.top, c.bottom, radius, c.border, 3);
}

engine::SpritePtr hoverSprite(Vec2 size, Style style) {
  const Colours c = colours(style);
  const float radius = std::min(size.y * 0.3f, 22.0f);
  // Moves each channel 22% of the way to white and keeps the alpha, so 0.16 becomes about 0.345
  // and a translucent button stays as translucent.
  auto lighter = [](const Color& x) {
    return Color(glm::mix(engine::Vec3(x), engine::Vec3(1), 0.22f), x.a);
  };
  return menu_art::roundedBox(px(size.x), px(size.y), lighter(c.top), lighter(c.bottom), radius,
                              c.border, 3);
}

// Hands its arguments on unchecked; the test for a null target or method is made in iconButton.
void bind(engine::UIButton& button, GameObject* target, const char* method,
          const engine::Value& argument) {
  button.onClick.addBinding(target, method, argument);
}

engine::UIButton* button(GameObject& parent, const std::string& name, const std::string& label,
                         const Box& box, Style style, int fontSize, GameObject* target,
                         const char* method, const engine::Value& argument) {
  return iconButton(parent, name, label, box, style, fontSize, nullptr, target, method, argument);
}

engine::UIButton* iconButton(GameObject& parent, const std::string& name, const std::string& label,
                             const Box& box, Style style, int fontSize, engine::SpritePtr icon,
                             GameObject* target, const char* method,
                             const engine::Value& argument) {
  // The background picture is the button's root object; the icon and label become its children and
  // move with it.
  engine::UIImage* bg = image(parent, name, box, buttonSprite(box.size, style));
  GameObject& go = bg->gameObject();
  auto* b = go.addComponent<engine::UIButton>();
  // Both are needed: a target without a method, or the reverse, leaves the button unbound.
  if (target && method) bind(*b, target, method, argument);
  const float iconSize = std::min(box.size.y * 0.62f, 56.0f);
  float labelLeft = 0;
  if (icon) {
    const bool alone = label.empty();
    // A lone icon is centred; beside a label it starts 14 units from the left edge. On a 300 x 80
    // button the icon is 49.6 wide and centred at -111.2.
    const float x = alone ? 0 : -box.size.x * 0.5f + 14 + iconSize * 0.5f;
    image(go, name + "Icon", at({0.5f, 0.5f}, {x, 0}, {iconSize, iconSize}), icon)->raycastTarget =
        false;
    if (!alone) labelLeft = iconSize + 8;
  }
  if (!label.empty()) {
    // Continuing the 300 x 80 example, labelLeft is 57.6, so the label is 230.4 wide and centred
    // at 28.8. It runs from -86.4, exactly the icon's right edge, to 144, 6 units short of the
    // button's side.
    const Vec2 labelSize{box.size.x - labelLeft - 12, box.size.y};
    engine::UIText* t =
        text(go, name + "Text", label, fontSize, at({0.5f, 0.5f}, {labelLeft * 0.5f, 0}, labelSize),
             engine::TextAnchor::MiddleCenter, colours(style).label);
    t->fontStyle = engine::FontStyle::Bold;
  }
  return b;
}

void orient(GameObject& object, const Box& landscape, const Box& portrait) {
  auto* layout = object.addComponent<OrientationLayout>();
  layout->landscape = landscape;
  layout->portrait = portrait;
  // Comes after both placements are set, so the object is laid out at once from the new values.
  layout->apply();
}

}  // namespace scenes::menu_ui
