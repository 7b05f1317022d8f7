// A FreeType font face whose glyphs are rasterised once per (size, style) into atlas textures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list_2d.h"
#include "platform/render/texture.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// One rasterised glyph: where it sits in its atlas page and how it is placed on the baseline.
struct Glyph {
  TexturePtr page;  // null for glyphs without pixels (spaces)
  Rect uv;          // 0..1 inside the page, (0,0) its top left
  float width = 0;  // bitmap size in pixels
  float height = 0;
  float left = 0;     // pen to the bitmap's left edge, pixels
  float top = 0;      // baseline up to the bitmap's top edge, pixels
  float advance = 0;  // pen movement, pixels
};

// Vertical metrics of one pixel size, in pixels (descender is negative).
struct LineMetrics {
  float ascender = 0;
  float descender = 0;
  float lineHeight = 0;
};

// A font file and the face inside it, as fontconfig finds them.
struct FontFile {
  std::string path;
  int faceIndex = 0;
  std::string family;  // of the face found: another one than asked for when fontconfig substituted
};

class Font {
 public:
  static constexpr int kMaxPixelSize = 256;
  static constexpr int kPageSize = 512;  // atlas pages are square, RGBA, white with coverage alpha

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Opens a face of a font file; null (and one log line) when it can't be read.
  static std::shared_ptr<Font> load(const std::string& path, int faceIndex = 0);
  // Face 0 of a font file; when it is missing, fontconfig's sans-serif for Chinese, then DejaVu
  // Sans, each with a log line. Null only when no font opens at all.
  static std::shared_ptr<Font> loadOrFallBack(const std::string& path);
  // The game's font, WenQuanYi Micro Hei (it covers Chinese), through loadOrFallBack; made once.
  static std::shared_ptr<Font> defaultFont();
  // fontconfig's file for a family name (or "sans-serif") that covers a language ("zh-cn"; empty
  // for any): the family itself when installed, else fontconfig's closest substitute. Nothing
  // when fontconfig knows no font at all.
  static std::optional<FontFile> find(const std::string& family, const std::string& language = {});

  // Pixel sizes are clamped to 1..kMaxPixelSize. Never null: a missing glyph gives the face's
  // own "missing" glyph.
  const Glyph& glyph(char32_t codepoint, int pixelSize, FontStyle style = FontStyle::Normal);
  LineMetrics metrics(int pixelSize);
  bool hasGlyph(char32_t codepoint) const;

  const std::string& path() const { return path_; }
  const std::string& familyName() const { return family_; }
  // Glyphs rasterised so far over all sizes and styles.
  std::size_t glyphCount() const;

 private:
  struct SizeCache {
    std::unordered_map<char32_t, Glyph> glyphs;
    std::vector<TexturePtr> pages;
    int penX = 0, penY = 0, rowHeight = 0;  // shelf packing in the last page
  };
  using SizeKey = std::pair<int, int>;  // pixel size, style

  Font(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face, std::string path);
  void selectSize(int pixelSize);
  Glyph rasterise(char32_t codepoint, int pixelSize, FontStyle style, SizeCache& cache);
  void place(const std::uint8_t* rows, int pitch, int width, int height, Glyph& glyph,
             SizeCache& cache, int pixelSize);

  std::shared_ptr<FT_LibraryRec_> library_;
  FT_FaceRec_* face_;
  std::string path_;
  std::string family_;
  int selectedSize_ = 0;
  std::map<SizeKey, SizeCache> caches_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
