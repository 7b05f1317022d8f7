// A round on-screen button of the touch kit: a disc with its label, hit-tested by touches as a
// screen picture is (game code reads it through its GUITexture side). Placed by a TouchLayout
// (set `placement`), it keeps its proportion to the screen at every size; without one it is a
// plain GUITexture with a label at its centre.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/gui_texture.h"
#include "platform/gui/text_layout_cache.h"
#include "platform/touchkit/touch_control.h"

namespace engine {

class TouchButton : public GUITexture, public TouchControl {
 public:
  std::string label;
  int fontSize = 18;  // reference units (pixels when not placed)
  Color labelColor{1, 1, 1, 0.9f};
  Color fill{0.2f, 0.25f, 0.3f, 0.55f};  // the disc the kit makes when no texture is given

  TouchButton();
  void awake() override;
  Rect screenRect() const override;
  void draw(DrawList2D& out) const override;
  // The label, so taps by name and the state dump find the button.
  std::optional<std::string_view> buttonLabel() const override { return label; }

 protected:
  const Component& self() const override { return *this; }

 private:
  float labelScale() const;  // screen pixels per reference unit of the label

  mutable CachedTextLayout text_;
};

}  // namespace engine
