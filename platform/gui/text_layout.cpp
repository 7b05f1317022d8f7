/*
 * Turns UTF-8 text into glyph quads in a box. The text is decoded, each character measured, every
 * paragraph cut into spans by LineBreaker, then the block is placed and the spans are walked to
 * emit quads. Measuring and breaking run in raster pixels, and results are divided by the scale to
 * return to layout units. The text, advances and spans live in one record per thread that each
 * call overwrites.
 */
#include "platform/gui/text_layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/gui/utf8.h"

namespace engine {

namespace {
constexpr std::u32string_view kNoLineStart = U"，。、！？；：）」』》〉】〕…—～·%,.!?;:)]}";
constexpr std::u32string_view kNoLineEnd = U"（「『《〈【〔([{";

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Scripts written without spaces, where a line may break between any two characters.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Needs i of at least 1, as it reads the character before. The space tests come first, so a break
// after a space is allowed even before closing punctuation, and spaces stay at the end of the line
// they follow.
bool canBreakBefore(const std::u32string& t, std::size_t i) {
  char32_t prev = t[i - 1], cur = t[i];
  if (isSpace(cur)) return false;
  if (isSpace(prev)) return true;
  if (kNoLineStart.find(cur) != std::u32string_view::npos) return false;
  if (kNoLineEnd.find(prev) != std::u32string_view::npos) return false;
  return isCjk(cur) || isCjk(prev);
}

float fraction(int index) {
  return index * 0.5f;
}  // 0, 1, 2 -> left/centre/right

struct Span {
  std::size_t begin, end;
  float width;  // raster pixels, without trailing spaces
};

class LineBreaker {
 public:
  LineBreaker(const std::u32string& text, const std::vector<float>& advances, bool wrap,
              float maxWidth)
      : text_(text), advances_(advances), wrap_(wrap), maxWidth_(maxWidth) {}

  void paragraph(std::size_t begin, std::size_t end, std::vector<Span>& out) const {
    std::size_t lineStart = begin;
    for (;;) {
      std::size_t at = findBreak(lineStart, end);
      // An empty paragraph still adds one span of width 0, so a blank line takes up its height.
      out.push_back({lineStart, at, width(lineStart, at)});
      if (at >= end) return;
      lineStart = at;
    }
  }

 private:
  // Where the line starting at lineStart ends; always past lineStart when there is text.
  std::size_t findBreak(std::size_t lineStart, std::size_t end) const {
    float x = 0;
    std::size_t lastBreak = std::u32string::npos;
    for (std::size_t i = lineStart; i < end; ++i) {
      if (i > lineStart && canBreakBefore(text_, i)) lastBreak = i;
      // Spaces may hang past the edge; only ink overflows.
      if (wrap_ && i > lineStart && !isSpace(text_[i]) && x + advances_[i] > maxWidth_ + 0.01f) {
        return lastBreak != std::u32string::npos ? lastBreak : i;
      }
      x += advances_[i];
    }
    return end;
  }

  float width(std::size_t begin, std::size_t end) const {
    while (end > begin && isSpace(text_[end - 1])) --end;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += advances_[i];
    return w;
  }

  const std::u32string& text_;
  const std::vector<float>& advances_;
  bool wrap_;
  float maxWidth_;
};
}  // namespace

TextAlignment columnOf(TextAnchor anchor) {
  // Anchors run row by row in threes: LowerCenter is 7, and 7 % 3 = 1 is Center.
  return static_cast<TextAlignment>(static_cast<int>(anchor) % 3);
}

namespace {
// Working storage of the layouts on this thread, kept so a layout allocates nothing.
struct Scratch {
  std::u32string text;
  std::vector<float> advances;
  std::vector<Span> spans;
};
Scratch& scratch() {
  thread_local Scratch s;
  return s;
}
std::atomic<std::uint64_t> gLayouts{0};
}  // namespace

std::uint64_t textLayoutCount() {
  return gLayouts.load(std::memory_order_relaxed);
}

TextLayout layoutText(Font* font, std::string_view utf8, const Rect& box,
                      const TextSettings& settings) {
  TextLayout out;
  layoutText(font, utf8, box, settings, out);
  return out;
}

void layoutText(Font* font, std::string_view utf8, const Rect& box, const TextSettings& settings,
                TextLayout& out) {
  // Emptied before the font check so that a reused record can't keep old text.
  out.glyphs.clear();
  out.lines.clear();
  out.block = {};
  out.lineHeight = 0;
  if (!font) return;
  gLayouts.fetch_add(1, std::memory_order_relaxed);
  const float scale = settings.pixelScale > 0 ? settings.pixelScale : 1.0f;
  const int pixelSize =
      std::clamp(static_cast<int>(std::lround(settings.fontSize * scale)), 1, Font::kMaxPixelSize);
  const FontStyle style = settings.fontStyle;
  const LineMetrics metrics = font->metrics(pixelSize);
  const float linePixels = metrics.lineHeight * settings.lineSpacing;
  out.lineHeight = linePixels / scale;

  Scratch& work = scratch();
  std::u32string& text = work.text;
  decodeUtf8(utf8, text);
  const float spaceAdvance = font->glyph(U' ', pixelSize, style).advance;
  std::vector<float>& advances = work.advances;
  advances.assign(text.size(), 0.0f);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A tab counts as four spaces; other control characters keep the 0 assigned above and take no
    // room.
    if (c == U'	') {
      advances[i] = spaceAdvance * 4;
    } else if (c >= 0x20) {
      advances[i] = font->glyph(c, pixelSize, style).advance;
    }
  }

  std::vector<Span>& spans = work.spans;
  spans.clear();
  LineBreaker breaker(text, advances, settings.wordWrap && box.width > 0, box.width * scale);
  std::size_t start = 0;
  // The end of the text closes a paragraph like a newline does, so "a\n" gives two lines and empty
  // text gives one.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      breaker.paragraph(start, i, spans);
      start = i + 1;
    }
  }

  if (settings.truncate) {
    // The half unit forgives rounding: a height of 39.6 with lines of 20 gives 40.1 / 20, so two
    // lines. The max keeps a negative height from being cast to an unsigned count.
    auto fit = static_cast<std::size_t>(std::max(0.0f, (box.height + 0.5f) / out.lineHeight));
    if (spans.size() > fit) spans.resize(fit);
  }

  float natural = 0;
  for (const Span& s : spans) natural = std::max(natural, s.width / scale);
  // A box with a width is filled, so lineFraction does the aligning; at width 0 the block is as
  // wide as its widest line, and a centred one 60 wide starts 30 left of the point.
  const float blockWidth = box.width > 0 ? box.width : natural;
  const float blockHeight = out.lineHeight * static_cast<float>(spans.size());
  const int anchor = static_cast<int>(settings.anchor);
  const float blockX = box.x + (box.width - blockWidth) * fraction(anchor % 3);
  const float blockY = box.y + (box.height - blockHeight) * fraction(anchor / 3);
  const float lineFraction =
      fraction(static_cast<int>(settings.lineAlignment.value_or(columnOf(settings.anchor))));
  // The ink band (ascender to descender) sits in the middle of each line's cell.
  const float bandOffset = (linePixels - (metrics.ascender - metrics.descender)) * 0.5f;

  out.block = {blockX + (blockWidth - natural) * lineFraction, blockY, natural, blockHeight};
  out.lines.reserve(spans.size());
  for (std::size_t n = 0; n < spans.size(); ++n) {
    const Span& s = spans[n];
    TextLine line;
    line.width = s.width / scale;
    line.x = blockX + (blockWidth - line.width) * lineFraction;
    // The baseline and the line's starting pen are rounded to whole raster pixels, so glyph images
    // stay sharp.
    float baselinePixels =
        std::round((blockY + out.lineHeight * n) * scale + bandOffset + metrics.ascender);
    line.baseline = baselinePixels / scale;
    float pen = std::round(line.x * scale);
    for (std::size_t i = s.begin; i < s.end; ++i) {
      char32_t c = text[i];
      if (c >= 0x20 && !isSpace(c)) {
        const Glyph& g = font->glyph(c, pixelSize, style);
        if (g.page) {
          GlyphQuad q;
          q.rect = {(pen + g.left) / scale, (baselinePixels - g.top) / scale, g.width / scale,
                    g.height / scale};
          q.uv = g.uv;
          q.texture = g.page;
          q.codepoint = c;
          q.line = static_cast<int>(n);
          out.glyphs.push_back(std::move(q));
        }
      }
      // Moves on for spaces and for glyphs without a page too, so gaps keep their width.
      pen += advances[i];
    }
    out.lines.push_back(line);
  }
}

}  // namespace engine
