// The SDK's own Base64 variant for the configuration server's request and answer bodies: an
// alphabet in an order of its own, set by the build, and a decoder that keeps the server's
// quirks (padding reads as index 255, zero bytes are dropped).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace MySDKCLL {

class Base64 {
 public:
  static constexpr const char* kLengthMessage = "不是正确的BASE64编码，请检查。";
  static constexpr const char* kCharacterMessage = "包含不正确的BASE64编码，请检查。";

  // UTF-8 bytes padded with zero bytes to whole groups; a zero byte always becomes the padding
  // character, wherever it stands.
  static std::string base64encode(std::string_view text);
  // The decoded text (malformed UTF-8 as U+FFFD), or nullopt with `error` set to one of the two
  // messages above: a length that is not a multiple of 4, or a character that is neither in the
  // decoding alphabet nor the padding character.
  static std::optional<std::string> base64decode(std::string_view text,
                                                 std::string* error = nullptr);

  // The build's settings: 64 characters each, and the padding character outside them.
  static std::string_view alphabet();
  static std::string_view decodingAlphabet();
  static char padding();
};

}  // namespace MySDKCLL
