/*
 * Splits the plugin's texts into fields, tests availability codes and parses numbers strictly. The
 * functions share no state, and the parsers answer nullopt on bad text.
 */
#include "sdk/ad_state_text.h"

#include <charconv>
#include <cmath>

namespace sdk {

std::vector<std::string> splitFields(std::string_view text, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      // The rest after the last separator is a field even when empty, so "a,," split at ',' gives
      // "a", "" and "".
      fields.emplace_back(text.substr(start));
      return fields;
    }
    fields.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string firstField(std::string_view text, char separator) {
  return std::string(text.substr(0, text.find(separator)));
}

bool isShowState(std::string_view state) {
  return state == "1" || state == "3";
}

bool isNativeShowState(std::string_view state) {
  return state == "1";
}

std::optional<float> parseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars takes a minus sign but no plus, so the plus is removed first.
  if (text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An end short of the text's end rejects "20px"; from_chars also reads "inf" and "nan", which
  // isfinite turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> parseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace sdk
