/*
 * Checks the way from UTF-8 bytes to placed glyphs: decoding, rasterising into the font's atlas
 * pages, then breaking and aligning lines. The layout tests run one string through layoutText with
 * settings from sized() and read back the glyphs, lines and block; lineText and lineRight pick out
 * one line by the index each glyph carries. Expected sizes come from the font size or from a first
 * layout used as a measure, with tolerances, so they don't hang on exact font metrics. The atlas
 * tests depend on the order of their calls, since each layout may add glyphs that the next one
 * reuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gui/font.h"
#include "platform/gui/text_layout.h"
#include "platform/gui/utf8.h"
#include "tests/support/log_capture.h"

using engine::Font;
using engine::FontPtr;
using engine::layoutText;
using engine::Rect;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextSettings;

namespace {

// Nine ideographs and a closing full stop; the counts of 10 glyphs and the wrapping test below
// rely on exactly that.
constexpr const char* kTip6 = "真正的士兵永不放弃。";

// Uses EXPECT because a fatal ASSERT can't stand in a function that returns a value. A null font
// is therefore still handed to the caller.
FontPtr font() {
  FontPtr f = Font::defaultFont();
  EXPECT_NE(f, nullptr);
  return f;
}

TextSettings sized(int size, TextAnchor anchor = TextAnchor::UpperLeft, bool wrap = false) {
  TextSettings s;
  s.fontSize = size;
  s.anchor = anchor;
  s.wordWrap = wrap;
  return s;
}

// Rebuilds a line from its glyphs alone, so whatever makes no glyph, such as a line break, is
// absent from the result.
std::u32string lineText(const TextLayout& l, int line) {
  std::u32string out;
  for (const auto& g : l.glyphs) {
    if (g.line == line) out.push_back(g.codepoint);
  }
  return out;
}

// The right edge of the ink, not of the line's advance. The search starts at 0, so a line without
// glyphs gives 0.
float lineRight(const TextLayout& l, int line) {
  float right = 0;
  for (const auto& g : l.glyphs) {
    if (g.line == line) right = std::max(right, g.rect.xMax());
  }
  return right;
}

}  // namespace

// Each byte that can't be used becomes its own U+FFFD, and decoding resumes at the next byte: E4
// B8 without its third byte gives two, and the z after a stray 80 survives. In the valid case F0
// 9F 98 80, the payload bits 1F, 18 and 00 join to 1F600.
TEST(Utf8, DecodesTextAndReplacesBadBytes) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"A b", U"A b"},
      {"真正的", U"真正的"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xE4\xB8", U"\uFFFD\uFFFD"},            // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate is not text
      {"a\x80z", U"a\uFFFDz"},                  // stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(engine::decodeUtf8(c.bytes), c.expected) << c.bytes;
}

TEST(Font, DefaultFontCoversChinese) {
  FontPtr f = font();
  ASSERT_NE(f, nullptr);
  for (char32_t c : std::u32string(U"真正的士兵永不放弃。血包数")) EXPECT_TRUE(f->hasGlyph(c));
}

TEST(TextLayout, ChineseGlyphsHaveInkAndFullWidthAdvance) {
  FontPtr f = font();
  TextLayout l = layoutText(f.get(), kTip6, {0, 0, 0, 0}, sized(32));
  ASSERT_EQ(l.glyphs.size(), 10u);
  ASSERT_EQ(l.lines.size(), 1u);
  for (std::size_t i = 0; i < l.glyphs.size(); ++i) {
    const auto& g = l.glyphs[i];
    EXPECT_NE(g.texture, nullptr);
    EXPECT_GT(g.rect.width, 2.0f);
    EXPECT_GT(g.rect.height, 2.0f);
    EXPECT_GE(g.uv.x, 0.0f);
    EXPECT_LE(g.uv.xMax(), 1.0f);
    // i runs from 0 to 7, so eight steps between nine ideographs are checked, each between 25.6
    // and 38.4 pixels.
    if (i + 1 < 9) {  // ideographs advance by about one em; the full stop sits low and left
      float step = l.glyphs[i + 1].rect.x - g.rect.x;
      EXPECT_GT(step, 32 * 0.8f) << i;
      EXPECT_LT(step, 32 * 1.2f) << i;
    }
  }
  // Ten characters of 32 pixels make 320, with one character's width allowed either way.
  EXPECT_NEAR(l.lines[0].width, 320.0f, 32.0f);
  EXPECT_GT(l.lineHeight, 32.0f * 0.9f);
}

TEST(TextLayout, NewlineStartsALineBelowAtTheSameLeftEdge) {
  FontPtr f = font();
  TextLayout l =
      layoutText(f.get(), "步枪比手枪威力大，\n尽可能多地使用它们。", {10, 20, 0, 0}, sized(20));
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(lineText(l, 0), U"步枪比手枪威力大，");
  EXPECT_EQ(lineText(l, 1), U"尽可能多地使用它们。");
  // The newline moves the baseline down by one line height but has no glyph of its own, as the two
  // line texts above show.
  EXPECT_NEAR(l.lines[1].baseline - l.lines[0].baseline, l.lineHeight, 1.0f);
  EXPECT_FLOAT_EQ(l.lines[0].x, 10.0f);
  EXPECT_FLOAT_EQ(l.lines[1].x, 10.0f);
  // In a box without height, upper alignment still starts the block at the box's own y.
  EXPECT_NEAR(l.block.y, 20.0f, 0.01f);
  EXPECT_NEAR(l.block.height, 2 * l.lineHeight, 0.01f);
}

TEST(TextLayout, AnchorPlacesTheBlockInsideTheBox) {
  FontPtr f = font();
  const Rect box{100, 50, 400, 200};
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
  } cases[] = {
      {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 1, 0},
      {TextAnchor::UpperRight, 2, 0},   {TextAnchor::MiddleLeft, 0, 1},
      {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::LowerCenter, 1, 2},
      {TextAnchor::LowerRight, 2, 2},
  };
  for (const Case& c : cases) {
    TextLayout l = layoutText(f.get(), "100 / 57.5", box, sized(24, c.anchor));
    const Rect& b = l.block;
    // Indexed by the case's column. For a block 120 wide in this box, which runs from 100 to 500,
    // the three positions are 100, 240 and 380.
    const float expectedX[] = {box.x, box.x + (box.width - b.width) / 2, box.xMax() - b.width};
    const float expectedY[] = {box.y, box.y + (box.height - b.height) / 2, box.yMax() - b.height};
    EXPECT_NEAR(b.x, expectedX[c.column], 1.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(b.y, expectedY[c.row], 1.0f) << static_cast<int>(c.anchor);
    // The ink stays inside the block's columns.
    EXPECT_GE(l.glyphs.front().rect.x, b.x - 1.0f);
    EXPECT_LE(l.glyphs.back().rect.xMax(), b.xMax() + 2.0f);
  }
}

TEST(TextLayout, CentredLinesCentreEachLineOnItsOwn) {
  FontPtr f = font();
  const Rect box{0, 0, 300, 100};
  TextLayout l =
      layoutText(f.get(), "一次消灭一个敌人，\n不要", box, sized(20, TextAnchor::UpperCenter));
  ASSERT_EQ(l.lines.size(), 2u);
  // Half of the 300 pixel box. A short second line that was merely aligned with the first one's
  // left edge would fail this.
  for (const auto& line : l.lines) EXPECT_NEAR(line.x + line.width / 2, 150.0f, 1.0f);
}

TEST(TextLayout, ChineseWrapsBetweenAnyTwoCharacters) {
  FontPtr f = font();
  // 90 pixels hold four ideographs of about 20 but not five, so 15 characters break into 4, 4, 4
  // and 3.
  const float width = 20 * 4.5f;
  TextLayout l = layoutText(f.get(), "躲在墙后会帮助你躲避敌人的火力", {0, 0, width, 0},
                            sized(20, TextAnchor::UpperLeft, true));
  EXPECT_EQ(l.glyphs.size(), 15u);  // nothing lost
  ASSERT_GE(l.lines.size(), 4u);
  for (const auto& line : l.lines) EXPECT_LE(line.width, width + 0.01f);
  // Leaves out the last line, which holds only what remains.
  for (std::size_t i = 0; i + 1 < l.lines.size(); ++i) {
    EXPECT_EQ(lineText(l, static_cast<int>(i)).size(), 4u) << i;
  }
}

TEST(TextLayout, ClosingPunctuationNeverStartsALine) {
  FontPtr f = font();
  TextLayout one = layoutText(f.get(), "真正的士兵永不放弃", {0, 0, 0, 0}, sized(20));
  // Measured with the same font instead of computed, so the width fits whatever its advances are.
  const float nineWide = one.lines[0].width + 0.5f;  // room for the nine ideographs only
  // The tenth character doesn't fit. Breaking right before it would leave the full stop alone on
  // the second line, so the break has to move one character back.
  TextLayout l =
      layoutText(f.get(), kTip6, {0, 0, nineWide, 0}, sized(20, TextAnchor::UpperLeft, true));
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(lineText(l, 1), U"弃。");  // the full stop takes its character along
}

TEST(TextLayout, WordWrapBreaksAtSpacesAndSplitsLongWords) {
  FontPtr f = font();
  const float helloWidth = layoutText(f.get(), "hello", {}, sized(20)).lines[0].width;
  // Eight pixels beyond "hello" are too few for "world", which forces the break at the space.
  TextLayout words = layoutText(f.get(), "hello world", {0, 0, helloWidth + 8, 0},
                                sized(20, TextAnchor::UpperLeft, true));
  ASSERT_EQ(words.lines.size(), 2u);
  EXPECT_EQ(lineText(words, 0), U"hello");
  EXPECT_EQ(lineText(words, 1), U"world");
  EXPECT_NEAR(words.lines[0].width, helloWidth, 0.01f);  // the hanging space isn't counted

  // There is no space to break at, so the word itself is split; the glyph count proves that no
  // letter is lost at the cuts.
  TextLayout longWord = layoutText(f.get(), "abcdefghijklmnopqrstuvwxyz", {0, 0, 60, 0},
                                   sized(20, TextAnchor::UpperLeft, true));
  EXPECT_GT(longWord.lines.size(), 2u);
  EXPECT_EQ(longWord.glyphs.size(), 26u);
  for (const auto& line : longWord.lines) EXPECT_LE(line.width, 60.01f);
}

TEST(TextLayout, WithoutWrapLinesRunPastTheBox) {
  FontPtr f = font();
  TextLayout l = layoutText(f.get(), kTip6, {0, 0, 50, 20}, sized(20));
  EXPECT_EQ(l.lines.size(), 1u);
  // Ten characters of 20 pixels reach about 200, far beyond the 50 pixel box, and none are cut
  // off.
  EXPECT_GT(lineRight(l, 0), 150.0f);
}

TEST(TextLayout, TruncateDropsLinesBelowTheBox) {
  FontPtr f = font();
  TextSettings s = sized(20);
  s.truncate = true;
  // Laid out only to learn the line height for this font and size.
  TextLayout probe = layoutText(f.get(), "a", {}, s);
  // The box is 2.2 lines high: two lines fit whole, while the third would end at 3 and is dropped.
  TextLayout l = layoutText(f.get(), "a\nb\nc", {0, 0, 100, probe.lineHeight * 2.2f}, s);
  EXPECT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(lineText(l, 0) + lineText(l, 1), U"ab");
}

TEST(TextLayout, NullFontGivesNothing) {
  // A missing font gives an empty layout, so a caller can draw the result without a check of its
  // own.
  TextLayout l = layoutText(nullptr, "abc", {0, 0, 100, 100}, sized(20));
  EXPECT_TRUE(l.glyphs.empty());
  EXPECT_TRUE(l.lines.empty());
}

TEST(Font, RasterisesEachGlyphOncePerSizeIntoAnAtlas) {
  FontPtr f = Font::load("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0);
  ASSERT_NE(f, nullptr);
  // Four glyphs but only two different characters, so the first and third must share one place in
  // the atlas.
  TextLayout first = layoutText(f.get(), "士兵士兵", {}, sized(18));
  const std::size_t count = f->glyphCount();
  ASSERT_EQ(first.glyphs.size(), 4u);
  EXPECT_EQ(first.glyphs[0].texture, first.glyphs[2].texture);
  EXPECT_EQ(first.glyphs[0].uv.x, first.glyphs[2].uv.x);  // one picture, drawn twice
  // Taken before the next layouts, to be compared with the same page's version after each of them.
  const auto version = first.glyphs[0].texture->version();

  // Known characters at a known size, only in another order: everything is found in the atlas.
  layoutText(f.get(), "兵士", {}, sized(18));
  EXPECT_EQ(f->glyphCount(), count);
  EXPECT_EQ(first.glyphs[0].texture->version(), version);  // nothing to upload again

  layoutText(f.get(), "永", {}, sized(18));
  EXPECT_GT(first.glyphs[0].texture->version(), version);  // a new glyph marks the page

  layoutText(f.get(), "士", {}, sized(36));
  // "永" has already added one glyph, so only a count above count + 1 shows that size 36 added
  // another.
  EXPECT_GT(f->glyphCount(), count + 1);  // another size is another raster
}

TEST(Font, FullPagesStartNewOnesAndKeepTheirGlyphs) {
  FontPtr f = Font::load("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0);
  ASSERT_NE(f, nullptr);
  std::string many;
  for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) {  // 400 ideographs of 64 px: > one page
    // Encodes the code point as three UTF-8 bytes, which holds from U+0800 to U+FFFF. U+4E00 gives
    // E4 B8 80. The closing zero ends the string for the append below.
    char buf[4] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (c & 0x3F)), 0};
    many += buf;
  }
  TextLayout l = layoutText(f.get(), many, {}, sized(64));
  ASSERT_FALSE(l.glyphs.empty());
  EXPECT_NE(l.glyphs.front().texture, l.glyphs.back().texture);
  // Asking again for the first glyph still finds its old page, so starting a new page doesn't
  // evict or move earlier glyphs.
  EXPECT_EQ(l.glyphs.front().texture, f->glyph(0x4E00, 64).page);
}

TEST(TextLayout, PixelScaleRastersLargerAtTheSameLayoutSize) {
  FontPtr f = font();
  TextSettings plain = sized(20);
  TextSettings doubled = plain;
  // Rasterised at 40 pixels but laid out at 20: the rectangle on the screen stays the same while
  // the glyph's share of the atlas page doubles.
  doubled.pixelScale = 2;
  TextLayout a = layoutText(f.get(), "兵", {}, plain);
  TextLayout b = layoutText(f.get(), "兵", {}, doubled);
  ASSERT_EQ(a.glyphs.size(), 1u);
  ASSERT_EQ(b.glyphs.size(), 1u);
  EXPECT_NEAR(b.glyphs[0].rect.height, a.glyphs[0].rect.height, 1.0f);
  EXPECT_NEAR(b.glyphs[0].uv.height / a.glyphs[0].uv.height, 2.0f, 0.25f);
}

TEST(Font, MissingFileLogsOneLineAndGivesNull) {
  test::LogCapture logs;
  EXPECT_EQ(Font::load("/nonexistent/font.ttf"), nullptr);
  // A failed load is reported once and returns null; it doesn't throw.
  EXPECT_EQ(logs.lines.size(), 1u);
  EXPECT_TRUE(logs.contains("/nonexistent/font.ttf"));
}
