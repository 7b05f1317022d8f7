/*
 * Keeps one finished layout with a copy of the inputs that made it, and hands it back while the
 * next call's inputs compare equal.
 */
#include "platform/gui/text_layout_cache.h"

namespace engine {

namespace {
bool sameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

bool CachedTextLayout::matches(const FontPtr& font, std::string_view text, const Rect& box,
                               const TextSettings& settings) const {
  // The text comes last, so its characters are compared only once everything else agrees.
  return valid_ && font_ == font && sameRect(box_, box) && settings_ == settings && text_ == text;
}

const TextLayout& CachedTextLayout::get(const FontPtr& font, std::string_view text, const Rect& box,
                                        const TextSettings& settings) {
  if (matches(font, text, box, settings)) return layout_;
  font_ = font;
  text_.assign(text);
  box_ = box;
  settings_ = settings;
  valid_ = true;
  // Refills layout_ in place, so a reference kept from an earlier get() shows the new layout.
  layoutText(font.get(), text, box, settings, layout_);
  return layout_;
}

}  // namespace engine
