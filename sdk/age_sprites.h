// The age-rating pictures, game resources named "AgeSprite/age_" plus the age.
#pragma once

#include <string>

#include "platform/render/texture.h"

namespace sdk {

inline constexpr int kAgeSpriteWidth = 126;
inline constexpr int kAgeSpriteHeight = 164;

// The resource path of an age: "AgeSprite/age_16".
std::string ageSpritePath(int age);

// The picture of that resource: a PNG under the asset folder when there is one, otherwise the
// built-in badge of the three ratings (8, 12 and 16); null for anything else.
engine::TexturePtr loadAgeSprite(const std::string& resourcePath);

}  // namespace sdk
