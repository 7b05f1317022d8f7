// One immediate-mode GUI pass: the quads and buttons of every onGUI call, sorted by depth.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/gui/pointer.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

// Buttons are known by their order of appearance in a pass; a press is matched against the
// previous pass (what the player saw) and the click reported to the same button in this one.
class ImmediatePass {
 public:
  // Pointer handling, before the pass. press() is true when a button took the pointer.
  bool press(const PointerSample& p);
  void release(const PointerSample& p);
  bool contains(const Vec2& screenPoint) const;  // over any enabled button of the last pass
  void clearPointers();

  void begin(std::optional<Vec2> hoverPoint);
  // Appends this pass's quads to out, deepest first.
  void end(DrawList2D& out);

  // Recording, during the pass.
  void addQuad(Quad2D quad, int depth);
  std::uint32_t addButton(const Rect& rect, const Mat4& matrix, int depth, bool enabled);
  // True once for a button released on this frame; the release point must still lie on the
  // rectangle drawn now, so a click never lands on another button that took the same place.
  bool takeClick(std::uint32_t button, const Rect& rect, const Mat4& matrix);
  bool isHeld(std::uint32_t button) const;
  bool isHovered(const Rect& rect, const Mat4& matrix) const;

 private:
  struct Button {
    std::uint32_t id = 0;
    int depth = 0;
    std::uint64_t order = 0;
    Rect rect;      // GUI space
    Mat4 toGui{1};  // screen pixels to GUI space
    bool enabled = true;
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
  std::vector<Button> buttons_;
  std::vector<Button> shown_;          // the last pass's buttons, top-most first
  std::map<int, std::uint32_t> held_;  // pointer id -> button it went down on
  struct Click {
    std::uint32_t button;
    Vec2 at;  // screen pixels
  };
  std::vector<Click> clicks_;  // buttons released on this frame, not yet reported
  std::optional<Vec2> hover_;
  std::uint64_t order_ = 0;
  std::uint32_t nextButton_ = 1;
};

}  // namespace engine
