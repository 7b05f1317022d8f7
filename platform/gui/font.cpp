/*
 * Opens font faces with FreeType, finds substitutes through fontconfig, and turns glyphs into
 * atlas pixels on demand. A request to glyph() looks in the cache of its size and style; a miss
 * goes through rasterise(), which renders the outline, and place(), which copies the coverage into
 * a page and fills in the texture coordinates. The face holds one pixel size at a time, so code
 * that reads sized data calls selectSize() first.
 */
#include "platform/gui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/log.h"

namespace engine {

namespace {
constexpr const char* kGameFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kLastResortPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPad = 1;  // empty pixels around each glyph so linear filtering doesn't bleed

// Faces share one FreeType library. The weak pointer doesn't keep it alive: it ends with its last
// owner, and the next load starts a new one.
std::shared_ptr<FT_LibraryRec_> sharedLibrary() {
  static std::weak_ptr<FT_LibraryRec_> shared;
  if (auto lib = shared.lock()) return lib;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) {
    logError("FreeType couldn't start");
    return nullptr;
  }
  std::shared_ptr<FT_LibraryRec_> lib(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  shared = lib;
  return lib;
}

// FreeType gives these lengths in 64ths of a pixel: 832 is 13 pixels.
float fromFixed(FT_Pos value) {
  return static_cast<float>(value) / 64.0f;
}

// Owns a fontconfig pattern.
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fcText(const std::string& text) {
  return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::string patternString(const FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}
}  // namespace

Font::Font(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face, std::string path)
    : library_(std::move(library)),
      face_(face),
      path_(std::move(path)),
      family_(face->family_name ? face->family_name : "") {}

Font::~Font() {
  // The face must go before its library; library_ is released after this body has run.
  FT_Done_Face(face_);
}

std::shared_ptr<Font> Font::load(const std::string& path, int faceIndex) {
  auto library = sharedLibrary();
  if (!library) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library.get(), path.c_str(), faceIndex, &face) != 0) {
    logError(str("Font '", path, "' (face ", faceIndex, ") couldn't be opened"));
    return nullptr;
  }
  return std::shared_ptr<Font>(new Font(std::move(library), face, path));
}

std::optional<FontFile> Font::find(const std::string& family, const std::string& language) {
  // The library's own configuration, loaded once per process and kept.
  if (!FcInit()) {
    logError("fontconfig couldn't load its configuration");
    return std::nullopt;
  }
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, fcText(family));
  if (!language.empty()) FcPatternAddString(pattern.get(), FC_LANG, fcText(language));
  // Both substitution steps must come before FcFontMatch: they apply the configuration's rules and
  // fill in properties the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return std::nullopt;
  FontFile file;
  file.path = patternString(match.get(), FC_FILE);
  if (file.path.empty()) return std::nullopt;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.faceIndex);
  file.family = patternString(match.get(), FC_FAMILY);
  return file;
}

std::shared_ptr<Font> Font::loadOrFallBack(const std::string& path) {
  std::error_code ec;
  // The error_code form reports failure without throwing. A file that exists but doesn't open goes
  // on to the search as well.
  if (std::filesystem::exists(path, ec)) {
    if (auto f = load(path, 0)) return f;
  }
  std::optional<FontFile> choice = find("sans-serif", "zh-cn");
  log(str("Font '", path, "' is missing; trying '", choice ? choice->path : "", "'"));
  if (choice) {
    if (auto f = load(choice->path, choice->faceIndex)) return f;
  }
  log(str("Falling back to '", kLastResortPath, "': Chinese text will show missing glyphs"));
  return load(kLastResortPath, 0);
}

std::shared_ptr<Font> Font::defaultFont() {
  // A null result is kept too, so a failed search isn't repeated.
  static std::shared_ptr<Font> font = loadOrFallBack(kGameFontPath);
  return font;
}

void Font::selectSize(int pixelSize) {
  if (selectedSize_ == pixelSize) return;
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
  selectedSize_ = pixelSize;
}

LineMetrics Font::metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  selectSize(pixelSize);
  const FT_Size_Metrics& m = face_->size->metrics;
  LineMetrics out{fromFixed(m.ascender), fromFixed(m.descender), fromFixed(m.height)};
  // Some faces leave the line height out; ascender to descender is the next best thing.
  if (out.lineHeight <= 0) out.lineHeight = out.ascender - out.descender;
  return out;
}

bool Font::hasGlyph(char32_t codepoint) const {
  return FT_Get_Char_Index(face_, codepoint) != 0;
}

std::size_t Font::glyphCount() const {
  std::size_t n = 0;
  for (const auto& [key, cache] : caches_) n += cache.glyphs.size();
  return n;
}

const Glyph& Font::glyph(char32_t codepoint, int pixelSize, FontStyle style) {
  // Clamped before the key is built, so sizes 300 and 256 share one cache.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  SizeCache& cache = caches_[{pixelSize, static_cast<int>(style)}];
  auto it = cache.glyphs.find(codepoint);
  if (it != cache.glyphs.end()) return it->second;
  // The returned reference outlives later insertions, since neither the map nor the unordered_map
  // moves its elements.
  return cache.glyphs.emplace(codepoint, rasterise(codepoint, pixelSize, style, cache))
      .first->second;
}

Glyph Font::rasterise(char32_t codepoint, int pixelSize, FontStyle style, SizeCache& cache) {
  selectSize(pixelSize);
  Glyph glyph;
  // Index 0, for a character the face lacks, is loaded like any other and draws the face's missing
  // glyph.
  FT_UInt index = FT_Get_Char_Index(face_, codepoint);
  // Outlines only: embedded bitmaps would come as 1-bit pictures at some sizes.
  if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return glyph;
  FT_GlyphSlot slot = face_->glyph;
  // Bold and italic are made from the outline, so they must come before rendering; emboldening
  // also widens the advance read below.
  if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Embolden(slot);
  if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) FT_GlyphSlot_Oblique(slot);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  // Read before the empty check, so a space still moves the pen.
  glyph.advance = fromFixed(slot->advance.x);
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0) return glyph;
  glyph.left = static_cast<float>(slot->bitmap_left);
  glyph.top = static_cast<float>(slot->bitmap_top);
  place(bitmap.buffer, bitmap.pitch, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
        glyph, cache, pixelSize);
  return glyph;
}

void Font::place(const std::uint8_t* rows, int pitch, int width, int height, Glyph& glyph,
                 SizeCache& cache, int pixelSize) {
  // A glyph too large for a page is cropped: 510 pixels plus a pad on both sides make 512.
  width = std::min(width, kPageSize - 2 * kPad);
  height = std::min(height, kPageSize - 2 * kPad);
  // Starts a new shelf when the row is full. At penX 500 a glyph 20 wide needs 521 of 512 pixels,
  // so the pen returns to 1 and drops by the row's tallest glyph plus the pad.
  if (cache.pages.empty() || cache.penX + width + kPad > kPageSize) {
    cache.penX = kPad;
    cache.penY += cache.rowHeight + kPad;
    cache.rowHeight = 0;
  }
  // Tested after the shelf step, as that may have moved penY too far down for this glyph.
  if (cache.pages.empty() || cache.penY + height + kPad > kPageSize) {
    // A full page keeps its glyphs: quads already made from it stay valid.
    auto page = std::make_shared<Texture>(kPageSize, kPageSize, 0xFFFFFF00u);
    page->name = str("font atlas ", family_, " ", pixelSize, "px #", cache.pages.size() + 1);
    cache.pages.push_back(std::move(page));
    cache.penX = kPad;
    cache.penY = kPad;
    cache.rowHeight = 0;
  }
  Texture& page = *cache.pages.back();
  std::vector<std::uint8_t>& pixels = page.editPixels();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = rows + static_cast<std::ptrdiff_t>(y) * pitch;
    std::size_t row = (static_cast<std::size_t>(cache.penY + y) * kPageSize + cache.penX) * 4;
    // Only alpha, the fourth byte, is written: a page's first glyph pixel, at (1, 1), lands in
    // byte (512 + 1) * 4 + 3 = 2055.
    for (int x = 0; x < width; ++x) pixels[row + static_cast<std::size_t>(x) * 4 + 3] = src[x];
  }
  constexpr float kInv = 1.0f / kPageSize;
  glyph.page = cache.pages.back();
  // Must be computed before the pen moves on. A glyph 64 wide at penX 128 starts at u 0.25 and
  // spans 0.125.
  glyph.uv = {cache.penX * kInv, cache.penY * kInv, width * kInv, height * kInv};
  glyph.width = static_cast<float>(width);
  glyph.height = static_cast<float>(height);
  cache.penX += width + kPad;
  cache.rowHeight = std::max(cache.rowHeight, height);
}

}  // namespace engine
