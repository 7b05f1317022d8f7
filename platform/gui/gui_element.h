// Base of the legacy screen-space elements, placed by their object's position as a fraction of
// the screen; the GUI module draws them every frame in order of position z (higher on top).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

class Engine;

class GUIElement : public Component {
 public:
  ~GUIElement() override;
  // These list the element for drawing; a type that overrides them calls them too.
  void onEnable() override;
  void onDisable() override;

  // The element's box in screen pixels from the BOTTOM left (y up).
  virtual Rect screenRect() const = 0;
  // Whether a point (pixels from the bottom left, as touches are) lies on the element; always
  // false while the element is disabled or its object inactive.
  bool hitTest(const Vec2& screenPoint) const;
  // Adds the element's quads (pixels from the top left).
  virtual void draw(DrawList2D& out) const = 0;
  // The text of an element that is a button (a touch-kit control); none for pictures and texts.
  // Buttons are listed for taps by name and the state dump.
  virtual std::optional<std::string_view> buttonLabel() const { return std::nullopt; }

  // The enabled elements of one engine, bottom first (by position z, then by when they were
  // enabled), into out (cleared first).
  static void shown(const Engine& engine, std::vector<GUIElement*>& out);
  static std::vector<GUIElement*> shown(const Engine& engine);

 protected:
  // The object's screen point: x, y of its position as fractions of the screen.
  Vec2 anchorPoint() const;

 private:
  std::uint64_t enableOrder_ = 0;
};

}  // namespace engine
