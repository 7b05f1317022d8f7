// Reading the decimal numbers the scene data writes as text (level names, gun prices).
#pragma once

#include <optional>
#include <string_view>

// The value of a plain decimal integer: digits only, no sign, surrounding spaces allowed, and
// within the int range. Anything else (empty, "12a", "1.5", "-3", "0x10") gives nothing.
std::optional<int> parseDecimal(std::string_view text);
