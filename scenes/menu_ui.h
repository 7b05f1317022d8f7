// Scene-building shorthands for the menu screens: a canvas on a 1280 x 720 reference scaled by
// the screen's shorter side (as the battle HUD scales), boxes, pictures, texts and buttons.
#pragma once

#include <string>

#include "frontend/orientation_layout.h"
#include "platform/core/mathf.h"
#include "platform/core/value.h"
#include "platform/gui/sprite.h"
#include "platform/gui/text_layout.h"

namespace engine {
class GameObject;
class Scene;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

namespace scenes::menu_ui {

inline constexpr engine::Vec2 kReference{1280, 720};
inline constexpr float kMargin = 16;  // canvas units kept clear along the screen's edges

using Box = UiPlacement;

// Common placements: anchored at a side or corner of the parent, centre offset, size.
Box at(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);

engine::GameObject* canvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// The canvas less the margin on every side.
engine::GameObject* safeArea(engine::GameObject& canvas);
// An empty box, or one that fills its parent.
engine::GameObject* node(engine::GameObject& parent, const std::string& name, const Box& box);
engine::GameObject* fill(engine::GameObject& parent, const std::string& name);
engine::UIImage* image(engine::GameObject& parent, const std::string& name, const Box& box,
                       engine::SpritePtr sprite, const engine::Color& color = {1, 1, 1, 1});
engine::UIText* text(engine::GameObject& parent, const std::string& name, const std::string& text,
                     int fontSize, const Box& box,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                     const engine::Color& color = {1, 1, 1, 1});
// A text with a dark copy a little below it, for titles over pictures.
engine::UIText* shadowedText(engine::GameObject& parent, const std::string& name,
                             const std::string& text, int fontSize, const Box& box,
                             const engine::Color& color = {1, 1, 1, 1});

enum class Style { Primary, Secondary, Danger, Dark, Gold };

// A button with a rounded picture of its size and a label; a tap calls `method` on `target`.
// A null target leaves the button without bindings (add them with bind).
engine::UIButton* button(engine::GameObject& parent, const std::string& name,
                         const std::string& label, const Box& box, Style style, int fontSize,
                         engine::GameObject* target = nullptr, const char* method = nullptr,
                         const engine::Value& argument = {});
// The same with an icon left of the label (or alone when the label is empty).
engine::UIButton* iconButton(engine::GameObject& parent, const std::string& name,
                             const std::string& label, const Box& box, Style style, int fontSize,
                             engine::SpritePtr icon, engine::GameObject* target = nullptr,
                             const char* method = nullptr, const engine::Value& argument = {});
void bind(engine::UIButton& button, engine::GameObject* target, const char* method,
          const engine::Value& argument = {});
// A picture of a rounded panel sized to the box.
engine::SpritePtr panelSprite(engine::Vec2 size, const engine::Color& top,
                              const engine::Color& bottom, float radius = 18);
engine::SpritePtr buttonSprite(engine::Vec2 size, Style style);
// The same a little lighter, for a button under the pointer.
engine::SpritePtr hoverSprite(engine::Vec2 size, Style style);
// Gives a box a second placement for portrait screens.
void orient(engine::GameObject& object, const Box& landscape, const Box& portrait);

}  // namespace scenes::menu_ui
