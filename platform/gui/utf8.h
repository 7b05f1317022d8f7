// UTF-8 text to Unicode code points; malformed bytes read as U+FFFD, one per bad byte.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementChar = 0xFFFD;

std::u32string decodeUtf8(std::string_view text);
// The same into `out` (cleared first), reusing its storage.
void decodeUtf8(std::string_view text, std::u32string& out);

}  // namespace engine
