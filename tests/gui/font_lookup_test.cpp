/*
 * Checks how fonts are found on the machine and what replaces one that is missing. The first test
 * asks for a family with an optional language, then loads the file found and compares what the
 * face says of itself with the answer. The second starts from a path that does not exist and
 * expects a Chinese font in its place. Both depend on the fonts installed, so another set of fonts
 * can change the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/font.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Font;
using engine::FontFile;

constexpr const char* kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct LookupCase {
  const char* name;
  std::string family;
  std::string language;
  std::string expectedFamily;  // of the face found
  bool coversChinese;
};

// The installed fonts are fonts-wqy-microhei and DejaVu (scripts/setup).
TEST(FontLookup, FindsTheFamilyOrFallsBack) {
  const std::vector<LookupCase> cases = {
      {"the game's font by name", "WenQuanYi Micro Hei", "", "WenQuanYi Micro Hei", true},
      {"sans-serif for Chinese", "sans-serif", "zh-cn", "WenQuanYi Micro Hei", true},
      {"missing family for Chinese", "No Such Family 9", "zh-cn", "WenQuanYi Micro Hei", true},
      {"missing family", "No Such Family 9", "", "DejaVu Sans", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<FontFile> file = Font::find(c.family, c.language);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->family, c.expectedFamily);
    if (c.expectedFamily == "WenQuanYi Micro Hei") {
      EXPECT_EQ(file->path, kWenQuanYi);
      EXPECT_EQ(file->faceIndex, 0);
    }
    // Loading the file proves that path and face index belong together, since a collection file
    // can hold several faces.
    auto font = Font::load(file->path, file->faceIndex);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->familyName(), c.expectedFamily);
    // The fallback without a language is not expected to have this character, which is why the
    // language matters in the request.
    EXPECT_EQ(font->hasGlyph(U'金'), c.coversChinese);
  }
}

TEST(FontLookup, MissingGameFontFallsBackToFontconfigsChineseChoice) {
  test::LogCapture log;
  auto font = Font::loadOrFallBack("/no/such/folder/game-font.ttc");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->path(), kWenQuanYi);
  EXPECT_TRUE(font->hasGlyph(U'金'));
  // One line, and it names the replacement, so the log shows which font is really in use.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(kWenQuanYi), std::string::npos) << log.lines[0];
}

}  // namespace
