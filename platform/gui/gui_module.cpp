/*
 * Runs the GUI's part of a frame across three layers: immediate, retained and legacy. beginGui
 * reads the pointers, routes presses and hover, then opens the immediate pass; componentGui resets
 * the shared GUI state before each onGUI; endGui closes the pass, gathers the layers into drawn_
 * and copies them to the target. A press goes to the first layer that takes it, and owners_ holds
 * that choice until the pointer ends.
 */
#include "platform/gui/gui_module.h"

#include "platform/core/screen.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_element.h"
#include "platform/gui/ui_bindings.h"
#include "platform/input/input_module.h"
#include "platform/render/render_module.h"

namespace engine {

GuiModule::GuiModule(DrawList2D* target) : target_(target), source_(readInputPointers) {}

bool GuiModule::isPointerOverGui(const Vec2& screenPoint) const {
  const Vec2 p{screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y};
  // engine_ is null until the first beginGui or sceneLoaded; legacy elements cannot be asked
  // before that.
  return immediate_.contains(p) || ui_.contains(p) || (engine_ && legacy_.contains(*engine_, p));
}

void GuiModule::routePointers(Engine& engine, const std::vector<PointerSample>& pointers) {
  for (const PointerSample& p : pointers) {
    if (p.began) {
      // Owner::None is stored as well, so a press that hit nothing is also released to nothing.
      owners_[p.id] = press(engine, p);
    } else if (p.held) {
      legacy_.hold(p);
    }
    // Not an else branch: a tap that begins and ends within one frame must get both its press and
    // its release here.
    if (!p.ended && !p.canceled) continue;
    auto it = owners_.find(p.id);
    // An end whose press is no longer known, as after sceneUnloading cleared the owners, is
    // dropped.
    if (it == owners_.end()) continue;
    Owner owner = it->second;
    owners_.erase(it);
    release(engine, p, owner);
  }
}

GuiModule::Owner GuiModule::press(Engine& engine, const PointerSample& p) {
  if (immediate_.press(p)) return Owner::Immediate;
  if (ui_.press(p)) return Owner::Retained;
  if (legacy_.press(engine, p)) return Owner::Legacy;
  return Owner::None;
}

void GuiModule::release(Engine& engine, const PointerSample& p, Owner owner) {
  switch (owner) {
    case Owner::Immediate:
      immediate_.release(p);
      break;
    case Owner::Retained:
      ui_.release(p);
      break;
    case Owner::Legacy:
      legacy_.release(engine, p);
      break;
    case Owner::None:
      break;
  }
}

void GuiModule::componentGui(Engine&, Component& component) {
  // GUI::depth still holds what the previous component left, so it is saved under that component
  // before being replaced. The last component of a pass has no successor and is saved in endGui.
  if (!guiComponent_.isNull()) depths_[guiComponent_.index] = {guiComponent_, GUI::depth};
  guiComponent_ = component.id();
  auto it = depths_.find(guiComponent_.index);
  // The map is keyed by slot, and a slot may hold a different object by now; comparing the full id
  // makes such a newcomer start at 0 instead of inheriting a depth.
  GUI::depth = it != depths_.end() && it->second.first == guiComponent_ ? it->second.second : 0;
  GUI::matrix = Mat4(1.0f);
  GUI::color = Color(1, 1, 1, 1);
  GUI::enabled = true;
  immediate_.setOwner(guiComponent_);
}

void GuiModule::beginGui(Engine& engine) {
  engine_ = &engine;
  connectTaps(engine);
  // A headless renderer shows nothing: quads would be made only to be thrown away.
  const RenderModule* render = engine.module<RenderModule>();
  // With no render module at all the pass still makes quads, which lastPass() can then show.
  drawing_ = !(render && render->headless());
  if (source_) {
    source_(pointers_);
  } else {
    pointers_.clear();
  }
  ui_.refresh(engine);
  routePointers(engine, pointers_);

  // The mouse hovers even when up; a finger only while it touches.
  std::optional<Vec2> hover;
  for (const PointerSample& p : pointers_) {
    if (p.id == kMousePointer || p.held) {
      hover = p.position;
      break;
    }
  }
  ui_.hover(hover);
  // Retained UI covers legacy elements, so over it they get no point, and the one hovered until
  // now receives its onMouseExit.
  legacy_.hover(engine, hover && !ui_.contains(*hover) ? hover : std::nullopt);

  immediate_.begin(hover, drawing_);
  GUI::beginPass(&immediate_);
}

void GuiModule::endGui(Engine& engine) {
  if (!guiComponent_.isNull()) depths_[guiComponent_.index] = {guiComponent_, GUI::depth};
  guiComponent_ = {};
  GUI::endPass();
  drawn_.clear();
  if (drawing_) {
    GUIElement::shown(engine, elements_);
    // Later quads cover earlier ones, so the order of these appends is the layering: legacy,
    // retained, immediate.
    for (GUIElement* e : elements_) e->draw(drawn_);
  }
  ui_.draw(engine, drawn_, drawing_);
  immediate_.end(drawn_);
  if (target_) {
    // Copied rather than moved, since lastPass() must keep the quads after the target's owner
    // clears its own list.
    for (const Quad2D& q : drawn_.quads()) target_->add(q);
  }
}

void GuiModule::sceneUnloading(Engine&) {
  immediate_.clearPointers();
  ui_.clear();
  legacy_.clear();
  owners_.clear();
  // Depths of objects that survive the unload are kept; only entries whose id no longer resolves
  // go.
  std::erase_if(depths_, [](const auto& entry) { return !resolveObject(entry.second.first); });
}

void GuiModule::sceneLoaded(Engine& engine) {
  engine_ = &engine;
  connectTaps(engine);
  reportBrokenBindings(engine.activeScene());
}

void GuiModule::connectTaps(Engine& engine) {
  if (tapsConnected_) return;
  InputModule* input = engine.module<InputModule>();
  // The flag stays false here, so beginGui tries again each frame until an input module exists.
  if (!input) return;
  input->setTapTargets([this](std::string_view text) -> std::optional<Vec2> {
    std::optional<ScreenButton> b = findButton(text);
    if (!b) return std::nullopt;
    return b->centre();
  });
  tapsConnected_ = true;
}

void GuiModule::listTouchButtons(std::vector<ScreenButton>& out) const {
  if (!engine_) return;
  std::vector<GUIElement*> shown;
  GUIElement::shown(*engine_, shown);
  const float h = static_cast<float>(Screen::height());
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    std::optional<std::string_view> label = (*it)->buttonLabel();
    if (!label) continue;
    ScreenButton b;
    b.kind = ScreenButtonKind::Touch;
    b.name = (*it)->gameObject().name();
    b.label = std::string(*label);
    b.component = (*it)->id();
    const Rect r = (*it)->screenRect();
    // Flips a y-up box to y-down, where its top edge becomes y: y 20 and height 50 on a
    // 360-pixel-high screen give 360 - 70 = 290.
    b.rect = {r.x, h - r.yMax(), r.width, r.height};
    out.push_back(std::move(b));
  }
}

std::vector<ScreenButton> GuiModule::buttons() const {
  std::vector<ScreenButton> out;
  immediate_.listButtons(out);
  ui_.listButtons(out);
  listTouchButtons(out);
  return out;
}

std::optional<ScreenButton> GuiModule::findButton(std::string_view text) const {
  for (ScreenButton& b : buttons()) {
    // The match is exact and the first hit wins, which is the top-most because of the order of
    // buttons(). Moving out is fine, as the list is a temporary.
    if (b.label == text || b.name == text) return std::move(b);
  }
  return std::nullopt;
}

}  // namespace engine
