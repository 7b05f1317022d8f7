// The GUI facility: each frame it routes pointers (immediate-mode buttons first, then the
// retained UI, then legacy elements), runs the onGUI pass and draws all three into a 2D list.
#pragma once

#include <map>

#include "platform/core/engine.h"
#include "platform/gui/gui_element_events.h"
#include "platform/gui/immediate_pass.h"
#include "platform/gui/pointer.h"
#include "platform/gui/ui_system.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

// Drawing order: legacy elements (by z), canvases (by sort order), then the onGUI quads (by
// depth, lower on top). Taps go the other way: a press belongs to the top-most thing under it
// until it is released, so one tap reaches exactly one button.
class GuiModule : public EngineModule {
 public:
  // target: where each pass is appended (the renderer's overlay, cleared by its owner after
  // drawing); null keeps the quads in lastPass() only. Pointers come from the Input facade.
  explicit GuiModule(DrawList2D* target = nullptr);

  void setTarget(DrawList2D* target) { target_ = target; }
  DrawList2D* target() const { return target_; }
  void setPointerSource(PointerSource source) { source_ = std::move(source); }

  // Everything the last pass drew.
  const DrawList2D& lastPass() const { return drawn_; }
  // Whether a tappable piece of GUI lies under a screen point (pixels from the bottom left), so
  // taps on the 3D world can leave it alone.
  bool isPointerOverGui(const Vec2& screenPoint) const;

  // Just before each component's onGUI: GUI::depth belongs to the component that sets it, kept
  // from its last pass (0 at first), so one component's depth never leaks into the next.
  void componentGui(Engine& engine, Component& component) override;

  void beginGui(Engine& engine) override;
  void endGui(Engine& engine) override;
  void sceneUnloading(Engine& engine) override;

 private:
  enum class Owner { None, Immediate, Retained, Legacy };

  void routePointers(Engine& engine, const std::vector<PointerSample>& pointers);
  Owner press(Engine& engine, const PointerSample& p);
  void release(Engine& engine, const PointerSample& p, Owner owner);

  DrawList2D* target_;
  PointerSource source_;
  ImmediatePass immediate_;
  UiSystem ui_;
  GuiElementEvents legacy_;
  DrawList2D drawn_;
  std::map<int, Owner> owners_;  // pointer id -> what its press went to
  ObjectId guiComponent_;        // whose onGUI runs now
  std::map<std::uint32_t, std::pair<ObjectId, int>> depths_;  // by object slot
  const Engine* engine_ = nullptr;
};

}  // namespace engine
