// The configuration server's protocol: the request text, its marking, and the steps from the
// answer's text to the JSON of the configuration.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

inline constexpr const char* kAdConfigPath = "/sdk/yyds";
inline constexpr const char* kAdConfigEncodingHeader = "Content-Encoding";
inline constexpr const char* kAdConfigEncoding = "utf-myen";

// "cp=" channel "&ap=" application "&av=3018&mi=" device "&ve=0&vp=0&api=adconf", before encoding.
std::string adConfigRequestText(std::string_view channelId, std::string_view appId,
                                std::string_view deviceId);

// The server's text decoded, URL-unescaped and trimmed, each step logged; nullopt when the text
// is not codec text (`error` then holds the codec's message).
std::optional<std::string> decodeAdConfigAnswer(std::string_view body, std::string* error);

// The padding tail the decoder leaves: a last "?" takes two code points with it, then a last
// code point that is not "}" goes. A text that ends in "}" is a whole configuration and stays.
std::string trimDecodedConfig(std::string text);

// The text for a log line: at most `maxBytes` bytes (whole code points) and the full length.
std::string clippedForLog(std::string_view text, std::size_t maxBytes = 2048);

}  // namespace sdk
