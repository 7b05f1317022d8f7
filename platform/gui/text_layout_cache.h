// A text layout kept between frames: laid out again only when the text, font, settings or box
// change, so a steady screen lays out nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/font.h"
#include "platform/gui/text_layout.h"

namespace engine {

class CachedTextLayout {
 public:
  // The layout of these inputs, from the last call when they are the same.
  const TextLayout& get(const FontPtr& font, std::string_view text, const Rect& box,
                        const TextSettings& settings);
  // The next get() lays out whatever it is given.
  void invalidate() { valid_ = false; }

 private:
  bool matches(const FontPtr& font, std::string_view text, const Rect& box,
               const TextSettings& settings) const;

  bool valid_ = false;
  FontPtr font_;
  std::string text_;
  Rect box_;
  TextSettings settings_;
  TextLayout layout_;
};

}  // namespace engine
