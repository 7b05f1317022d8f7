// Building blocks of the compliance and about panels: a canvas on a 1280 x 720 reference scaled
// by the screen's shorter side, rounded boxes, texts, buttons and a tick box.
#pragma once

#include <string>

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
class UIToggle;
}  // namespace engine

namespace placements_ui {

inline constexpr engine::Vec2 kReference{1280, 720};

// Anchored at `anchor` (0..1 of the parent), centre offset and size in canvas units.
struct Box {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 offset{0, 0};
  engine::Vec2 size{100, 100};
};

enum class Style { Primary, Secondary, Dark, Link };

engine::GameObject* canvas(engine::Scene& scene, const std::string& name, int sortingOrder);
engine::GameObject* node(engine::GameObject& parent, const std::string& name, const Box& box);
engine::GameObject* fill(engine::GameObject& parent, const std::string& name);
// A rounded box with a vertical gradient and a thin light border.
engine::UIImage* card(engine::GameObject& parent, const std::string& name, const Box& box,
                      const engine::Color& top, const engine::Color& bottom, float radius = 20);
engine::UIText* text(engine::GameObject& parent, const std::string& name, const std::string& text,
                     int fontSize, const Box& box,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                     const engine::Color& color = {1, 1, 1, 1});
// A tap calls `method` on the components of `target` (none: bind later).
engine::UIButton* button(engine::GameObject& parent, const std::string& name,
                         const std::string& label, const Box& box, Style style, int fontSize,
                         engine::GameObject* target = nullptr, const char* method = nullptr,
                         const engine::Value& argument = {});
// A tick box with its label to the right; off when built.
engine::UIToggle* tickBox(engine::GameObject& parent, const std::string& name,
                          const std::string& label, const Box& box, int fontSize);

engine::SpritePtr roundedSprite(int width, int height, const engine::Color& top,
                                const engine::Color& bottom, float radius,
                                const engine::Color& border);

}  // namespace placements_ui
