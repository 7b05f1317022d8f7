/*
 * Shows a long text from a chosen paragraph on by giving the label the rest of it. The label is
 * also the input: when its text differs from what was last written there, it is taken as a new
 * text and reading restarts at the top. Drags and buttons both end in scrollBy, which clamps the
 * paragraph.
 */
#include "adplacements/scroll_text.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/ui_text.h"

void ScrollText::update() {
  engine::UIText* text = label.get();
  if (text && text->text != shown_) takeText(text->text);
}

void ScrollText::takeText(const std::string& text) {
  text_ = text;
  starts_.assign(1, 0);
  // A newline that ends the text opens no paragraph: "a\nb\n" gives starts 0 and 2.
  for (std::size_t i = 0; i + 1 < text_.size(); ++i) {
    if (text_[i] == '\n') starts_.push_back(i + 1);
  }
  first_ = 0;
  shown_ = text_;
}

void ScrollText::scrollBy(int paragraphs) {
  if (engine::UIText* text = label.get(); text && text->text != shown_) takeText(text->text);
  const int last = std::max(0, static_cast<int>(starts_.size()) - 1);
  first_ = std::clamp(first_ + paragraphs, 0, last);
  show();
}

void ScrollText::show() {
  engine::UIText* text = label.get();
  if (!text || starts_.empty()) return;
  shown_ = text_.substr(starts_[static_cast<std::size_t>(first_)]);
  text->text = shown_;
}

void ScrollText::onPointerDown(const engine::PointerEventData& data) {
  pressY_ = data.position.y;
}

void ScrollText::onPointerUp(const engine::PointerEventData& data) {
  // Screen y grows upwards: dragging the text up reads on.
  const float moved = data.position.y - pressY_;
  // Truncation drops short drags in both directions: 80 pixels up is 2 steps, 30 down is 0.
  const int steps = static_cast<int>(std::trunc(moved / kPixelsPerParagraph));
  if (steps != 0) scrollBy(steps);
}
