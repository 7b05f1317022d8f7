// Reading the plugin's texts: field splitting, availability and strict numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// Every piece between separators, in order; an empty text gives one empty field.
std::vector<std::string> splitFields(std::string_view text, char separator);
// The first field before `separator` (the whole text when there is none).
std::string firstField(std::string_view text, char separator);

// "1" or "3": the ad may be shown. Anything else (usually "0") means it may not.
bool isShowState(std::string_view state);
// Native ads show only on "1".
bool isNativeShowState(std::string_view state);

// A finite decimal number and nothing else ("20", "-5", "2.5"); nullopt otherwise.
std::optional<float> parseDecimal(std::string_view text);
// A whole number and nothing else; nullopt otherwise.
std::optional<int> parseWhole(std::string_view text);

}  // namespace sdk
