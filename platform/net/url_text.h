// Addresses and percent-escaped text.
#pragma once

#include <string>
#include <string_view>

namespace engine::net {

// Whether the text starts with "https://" (or "http://"), ignoring case, and names a host.
bool isHttpsUrl(std::string_view url);
bool isHttpUrl(std::string_view url);

// Decodes every "%" followed by two hex digits; anything else, a lone "%" included, stays.
// "+" stays "+".
std::string urlUnescape(std::string_view text);

}  // namespace engine::net
