// Bytes as UTF-8 text: malformed sequences replaced, code points counted from the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::net {

// The bytes as valid UTF-8: each byte that starts no well-formed sequence (overlong forms,
// surrogates and values past U+10FFFF included) becomes U+FFFD.
std::string toValidUtf8(std::string_view bytes);

// Removes the last `count` code points of valid UTF-8 text (all of it when it has fewer).
void dropLastCodePoints(std::string& text, std::size_t count);

}  // namespace engine::net
