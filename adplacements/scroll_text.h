// A scroll area for long texts (the agreements): the label shows the text from one paragraph
// on, as many lines as fit; a drag or the arrow buttons move by paragraphs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gui/ui_pointer_handlers.h"

namespace engine {
class UIText;
}

class ScrollText : public engine::Component,
                   public engine::UIPointerDownHandler,
                   public engine::UIPointerUpHandler {
 public:
  static constexpr float kPixelsPerParagraph = 36;  // drag distance of one paragraph

  engine::Ref<engine::UIText> label;  // a text set on it from outside starts a new text

  int first() const { return first_; }
  int paragraphs() const { return static_cast<int>(starts_.size()); }
  void ScrollUp() { scrollBy(-1); }
  void ScrollDown() { scrollBy(1); }
  void scrollBy(int paragraphs);

  void update() override;
  void onPointerDown(const engine::PointerEventData& data) override;
  void onPointerUp(const engine::PointerEventData& data) override;

  static void describe(engine::Methods<ScrollText>& m) {
    m.message("ScrollUp", &ScrollText::ScrollUp);
    m.message("ScrollDown", &ScrollText::ScrollDown);
  }

 private:
  void takeText(const std::string& text);
  void show();

  std::string text_;                 // the whole text
  std::string shown_;                // what the label was given last
  std::vector<std::size_t> starts_;  // byte offset of each paragraph
  int first_ = 0;
  float pressY_ = 0;
};
