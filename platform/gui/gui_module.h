// The GUI facility: each frame it routes pointers (immediate-mode buttons first, then the
// retained UI, then legacy elements), runs the onGUI pass and draws all three into a 2D list.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gui/gui_element_events.h"
#include "platform/gui/immediate_pass.h"
#include "platform/gui/pointer.h"
#include "platform/gui/screen_button.h"
#include "platform/gui/ui_system.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

class GUIElement;

// Drawing order: legacy elements (by z), canvases (by sort order), then the onGUI quads (by
// depth, lower on top). Taps go the other way: a press belongs to the top-most thing under it
// until it is released, so one tap reaches exactly one button.
//
// Beside a headless renderer nothing is drawn: the pass still lays out, records and hit-tests
// every button, but makes no quads and lays out no text that only a picture would show. A
// steady frame allocates nothing.
//
// At each scene load the retained UI's bindings are checked (one log line for each that cannot
// work), and the input module's scripted `tap NAME` lines are pointed at the buttons below.
class GuiModule : public EngineModule {
 public:
  // target: where each pass is appended (the renderer's overlay, cleared by its owner after
  // drawing); null keeps the quads in lastPass() only. Pointers come from the Input facade.
  explicit GuiModule(DrawList2D* target = nullptr);

  void setTarget(DrawList2D* target) { target_ = target; }
  DrawList2D* target() const { return target_; }
  void setPointerSource(PointerSource source) { source_ = std::move(source); }

  // Everything the last pass drew (nothing beside a headless renderer).
  const DrawList2D& lastPass() const { return drawn_; }
  // Whether this frame's pass makes quads.
  bool drawing() const { return drawing_; }
  // Whether a tappable piece of GUI lies under a screen point (pixels from the bottom left), so
  // taps on the 3D world can leave it alone.
  bool isPointerOverGui(const Vec2& screenPoint) const;

  // Every button a tap could reach as the last frame laid them out, top-most first: immediate
  // buttons, then retained-UI buttons and toggles, then touch-kit controls. Disabled,
  // non-interactable and hidden ones are left out.
  std::vector<ScreenButton> buttons() const;
  // The top-most of those whose label or object name is `text`.
  std::optional<ScreenButton> findButton(std::string_view text) const;
  // Whether the last pass reported a click to this immediate-mode button.
  bool immediateClicked(const ScreenButton& button) const {
    return immediate_.clicked(button.component, button.immediateId);
  }

  // Just before each component's onGUI: the GUI matrix, colour and enabled flag start from
  // identity, white and true, so nothing one component leaves set reaches the next; GUI::depth
  // belongs to the component that sets it, kept from its last pass (0 at first).
  void componentGui(Engine& engine, Component& component) override;

  void beginGui(Engine& engine) override;
  void endGui(Engine& engine) override;
  void sceneUnloading(Engine& engine) override;
  void sceneLoaded(Engine& engine) override;

 private:
  enum class Owner { None, Immediate, Retained, Legacy };

  void routePointers(Engine& engine, const std::vector<PointerSample>& pointers);
  Owner press(Engine& engine, const PointerSample& p);
  void release(Engine& engine, const PointerSample& p, Owner owner);
  void listTouchButtons(std::vector<ScreenButton>& out) const;
  void connectTaps(Engine& engine);

  DrawList2D* target_;
  PointerSource source_;
  ImmediatePass immediate_;
  UiSystem ui_;
  GuiElementEvents legacy_;
  DrawList2D drawn_;
  std::vector<PointerSample> pointers_;  // this frame's, kept for its storage
  std::vector<GUIElement*> elements_;    // working list, kept for its storage
  std::map<int, Owner> owners_;          // pointer id -> what its press went to
  ObjectId guiComponent_;                // whose onGUI runs now
  std::map<std::uint32_t, std::pair<ObjectId, int>> depths_;  // by object slot
  Engine* engine_ = nullptr;
  bool drawing_ = true;
  bool tapsConnected_ = false;
};

}  // namespace engine
