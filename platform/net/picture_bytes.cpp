/*
 * Turns encoded picture bytes into a texture, cheapest checks first: byte count, header, full
 * decode, then texture creation. Each failure goes through one helper that fills `why` when given
 * and returns null.
 */
#include "platform/net/picture_bytes.h"

#include <stb/stb_image.h>

#include <limits>

namespace engine::net {

TexturePtr decodePicture(const std::vector<std::uint8_t>& bytes, std::string* why) {
  auto fail = [why](std::string text) -> TexturePtr {
    if (why) *why = std::move(text);
    return nullptr;
  };
  if (bytes.empty()) return fail("no bytes");
  // stb takes the length as an int, so a larger count would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return fail("too many bytes");
  }
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so the side limit applies before pixel memory is allocated: at most
  // 4096 x 4096 x 4 bytes, 64 MiB.
  if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels)) {
    return fail(std::string("not a picture: ") + stbi_failure_reason());
  }
  if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide) {
    return fail("a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels is refused");
  }
  // The last argument forces four channels per pixel; `channels` still receives the file's own
  // count.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
  if (!pixels) return fail(std::string("not a picture: ") + stbi_failure_reason());
  TextureOptions options;
  options.mipmaps = false;
  options.repeat = false;
  TexturePtr texture = Texture::fromPixels(w, h, pixels, options);
  stbi_image_free(pixels);
  if (!texture) return fail("no texture made");
  return texture;
}

}  // namespace engine::net
