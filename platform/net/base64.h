// Standard Base64 (RFC 4648 alphabet, "=" padding) for pictures handed over as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

// The bytes of a Base64 text; ASCII white space between groups is skipped. nullopt for any
// other character, a length that is not a whole number of groups, or padding before the end.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);
std::string encodeBase64(const std::vector<std::uint8_t>& bytes);

}  // namespace engine::net
