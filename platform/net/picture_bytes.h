// Pictures handed over as encoded bytes (PNG, JPEG): decoded into a texture, size-capped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace engine::net {

inline constexpr int kMaxPictureSide = 4096;  // pixels; larger pictures are refused

// The picture in the bytes at its own size, or null with `why` set.
TexturePtr decodePicture(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

}  // namespace engine::net
