// Pictures from bytes: decoded at their own size, refused when not a picture or too large.
#include <gtest/gtest.h>

#include "platform/net/base64.h"
#include "platform/net/picture_bytes.h"

namespace {

// A 1 x 1 PNG.
constexpr const char* kPixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
    "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// Builds only the PNG signature and the header chunk, with no pixel data. That is enough to claim
// a size without making a huge picture.
std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (std::uint32_t v : {width, height}) {
    // PNG stores numbers with the high byte first: 5000 is 0x1388 and becomes 00 00 13 88.
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  for (std::uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);  // depth, RGBA, crc
  return b;
}

TEST(PictureBytes, DecodesAtThePicturesOwnSize) {
  std::optional<std::vector<std::uint8_t>> bytes = engine::net::decodeBase64(kPixelPng);
  ASSERT_TRUE(bytes);
  engine::TexturePtr t = engine::net::decodePicture(*bytes);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 1);
  EXPECT_EQ(t->height(), 1);
}

TEST(PictureBytes, RefusesWhatIsNotAPictureAndPicturesTooLarge) {
  std::string why;
  EXPECT_FALSE(engine::net::decodePicture({}, &why));
  EXPECT_FALSE(engine::net::decodePicture({1, 2, 3, 4, 5}, &why));
  EXPECT_FALSE(why.empty());
  // Cleared so that the next check cannot pass on the earlier reason.
  why.clear();
  // The bytes would fail to decode anyway, so the wording of the reason is checked to show that
  // the size was what stopped it.
  EXPECT_FALSE(engine::net::decodePicture(pngHeader(5000, 5000), &why));
  EXPECT_NE(why.find("refused"), std::string::npos) << why;
}

}  // namespace
