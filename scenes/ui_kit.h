// Scene-building shorthands for retained UI: canvases, panels, texts and bound buttons.
#pragma once

#include <string>

#include "platform/core/mathf.h"
#include "platform/core/value.h"
#include "platform/gui/text_layout.h"

namespace engine {
class GameObject;
class Scene;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

namespace scenes::ui {

// A box in canvas units: anchored at `anchor` (0..1 of the parent), centre offset, size.
struct Place {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 offset{0, 0};
  engine::Vec2 size{100, 100};
};

// A screen overlay laid out on a 1024 x 728 reference screen, scaled by the screen's shorter
// side so it reads the same in both orientations.
engine::GameObject* canvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// The canvas less a margin along every edge: boxes anchored inside it stay clear of the
// screen's edges at every size.
engine::GameObject* safeArea(engine::GameObject& canvas, const std::string& name = "SafeArea");
// A full-parent or placed box of plain colour; `active` false hides the whole panel.
engine::GameObject* panel(engine::GameObject& parent, const std::string& name, const Place& place,
                          const engine::Color& color, bool active = true);
engine::GameObject* fullPanel(engine::GameObject& parent, const std::string& name,
                              const engine::Color& color, bool active = true);
engine::UIText* text(engine::GameObject& parent, const std::string& name, const std::string& text,
                     int fontSize, const Place& place,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                     const engine::Color& color = {1, 1, 1, 1});
// A button whose tap calls `method` on the components of `target`.
engine::UIButton* button(engine::GameObject& parent, const std::string& name,
                         const std::string& label, const Place& place, engine::GameObject* target,
                         const char* method, const engine::Color& color = {0.85f, 0.55f, 0.1f, 1});
// The same with the argument the call passes ("SetActive" with true opens a panel).
engine::UIButton* button(engine::GameObject& parent, const std::string& name,
                         const std::string& label, const Place& place, engine::GameObject* target,
                         const char* method, const engine::Value& argument,
                         const engine::Color& color = {0.85f, 0.55f, 0.1f, 1});

// The pieces both UI kits build from.
// A canvas on a `reference` screen, scaled by the screen's shorter side.
engine::GameObject* scaledCanvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                                 engine::Vec2 reference);
// A new, unplaced box inside `parent`.
engine::GameObject* childBox(engine::GameObject& parent, const std::string& name);
// Makes a box cover its whole parent.
void fillParent(engine::GameObject& box);
// Writes `content` on a box; the text lets taps through to what lies under it.
engine::UIText* addLabel(engine::GameObject& box, const std::string& content, int fontSize,
                         engine::TextAnchor alignment, const engine::Color& color);

}  // namespace scenes::ui
