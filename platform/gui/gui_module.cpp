#include "platform/gui/gui_module.h"

#include "platform/core/screen.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_element.h"

namespace engine {

GuiModule::GuiModule(DrawList2D* target) : target_(target), source_(readInputPointers) {}

bool GuiModule::isPointerOverGui(const Vec2& screenPoint) const {
  const Vec2 p{screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y};
  return immediate_.contains(p) || ui_.contains(p) || (engine_ && legacy_.contains(*engine_, p));
}

void GuiModule::routePointers(Engine& engine, const std::vector<PointerSample>& pointers) {
  for (const PointerSample& p : pointers) {
    if (p.began) {
      owners_[p.id] = press(engine, p);
    } else if (p.held) {
      legacy_.hold(p);
    }
    if (!p.ended && !p.canceled) continue;
    auto it = owners_.find(p.id);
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
  if (!guiComponent_.isNull()) depths_[guiComponent_.index] = {guiComponent_, GUI::depth};
  guiComponent_ = component.id();
  auto it = depths_.find(guiComponent_.index);
  GUI::depth = it != depths_.end() && it->second.first == guiComponent_ ? it->second.second : 0;
}

void GuiModule::beginGui(Engine& engine) {
  engine_ = &engine;
  std::vector<PointerSample> pointers = source_ ? source_() : std::vector<PointerSample>{};
  ui_.refresh(engine);
  routePointers(engine, pointers);

  // The mouse hovers even when up; a finger only while it touches.
  std::optional<Vec2> hover;
  for (const PointerSample& p : pointers) {
    if (p.id == kMousePointer || p.held) {
      hover = p.position;
      break;
    }
  }
  ui_.hover(hover);
  legacy_.hover(engine, hover && !ui_.contains(*hover) ? hover : std::nullopt);

  immediate_.begin(hover);
  GUI::beginPass(&immediate_);
}

void GuiModule::endGui(Engine& engine) {
  if (!guiComponent_.isNull()) depths_[guiComponent_.index] = {guiComponent_, GUI::depth};
  guiComponent_ = {};
  GUI::endPass();
  drawn_.clear();
  for (GUIElement* e : GUIElement::shown(engine)) e->draw(drawn_);
  ui_.draw(engine, drawn_);
  immediate_.end(drawn_);
  if (target_) {
    for (const Quad2D& q : drawn_.quads()) target_->add(q);
  }
}

void GuiModule::sceneUnloading(Engine&) {
  immediate_.clearPointers();
  ui_.clear();
  legacy_.clear();
  owners_.clear();
  std::erase_if(depths_, [](const auto& entry) { return !resolveObject(entry.second.first); });
}

}  // namespace engine
