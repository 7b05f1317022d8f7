// One immediate-mode GUI pass: the quads and buttons of every onGUI call, sorted by depth.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/gui/pointer.h"
#include "platform/gui/screen_button.h"
#include "platform/gui/text_layout_cache.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

// Buttons are known by their order of appearance in a pass; a press is matched against the
// previous pass (what the player saw) and the click reported to the same button in this one.
// A steady pass allocates nothing: buttons, quads and text layouts reuse last pass's storage.
class ImmediatePass {
 public:
  // Pointer handling, before the pass. press() is true when a button took the pointer.
  bool press(const PointerSample& p);
  void release(const PointerSample& p);
  bool contains(const Vec2& screenPoint) const;  // over any enabled button of the last pass
  void clearPointers();

  // drawing false (a headless run): buttons are still recorded and hit-tested, but nothing is
  // drawn and no text is laid out.
  void begin(std::optional<Vec2> hoverPoint, bool drawing = true);
  // Appends this pass's quads to out, deepest first.
  void end(DrawList2D& out);
  bool drawing() const { return drawing_; }
  // The component whose onGUI records now; its object names the buttons it draws.
  void setOwner(ObjectId component) { owner_ = component; }

  // Recording, during the pass.
  void addQuad(Quad2D quad, int depth);
  std::uint32_t addButton(const Rect& rect, const Mat4& matrix, int depth, bool enabled,
                          std::string_view label = {});
  // True once for a button released on this frame; the release point must still lie on the
  // rectangle drawn now, so a click never lands on another button that took the same place.
  bool takeClick(std::uint32_t button, const Rect& rect, const Mat4& matrix);
  bool isHeld(std::uint32_t button) const;
  bool isHovered(const Rect& rect, const Mat4& matrix) const;
  // The layout store of this pass's next text: the n-th text of a pass reuses the n-th text's
  // layout of the last pass while its inputs stay the same.
  CachedTextLayout& nextTextLayout();

  // The enabled buttons of the last pass, top-most first, appended to out.
  void listButtons(std::vector<ScreenButton>& out) const;
  // Whether the last pass reported a click to this button (owner's n-th button).
  bool clicked(ObjectId owner, std::uint32_t id) const;

 private:
  struct Button {
    std::uint32_t id = 0;
    int depth = 0;
    std::uint64_t order = 0;
    Rect rect;  // GUI space
    Mat4 toScreen{1};
    Mat4 toGui{1};  // screen pixels to GUI space
    bool enabled = true;
    std::string label;
    ObjectId owner;
    bool contains(const Vec2& screenPoint) const;
  };
  struct Command {
    int depth;
    std::uint64_t order;
    Quad2D quad;
  };

  const Button* topmost(const Vec2& screenPoint) const;
  const Button* previous(std::uint32_t id) const;

  std::vector<Command> commands_;
  // Kept at their largest size so their labels keep their storage; the counts say how many
  // belong to the pass.
  std::vector<Button> buttons_;
  std::size_t buttonCount_ = 0;
  std::vector<Button> shown_;  // the last pass's buttons, top-most first
  std::size_t shownCount_ = 0;
  std::map<int, std::uint32_t> held_;  // pointer id -> button it went down on
  struct Click {
    std::uint32_t button;
    Vec2 at;  // screen pixels
  };
  std::vector<Click> clicks_;  // buttons released on this frame, not yet reported
  struct Taken {
    ObjectId owner;
    std::uint32_t button;
  };
  std::vector<Taken> taken_;  // clicks reported in this pass
  std::vector<CachedTextLayout> texts_;
  std::size_t nextText_ = 0;
  std::optional<Vec2> hover_;
  std::uint64_t order_ = 0;
  std::uint32_t nextButton_ = 1;
  ObjectId owner_;
  bool drawing_ = true;
};

}  // namespace engine
