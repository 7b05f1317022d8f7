/*
 * Trims spaces and tabs, insists on digits alone, then converts, so that a failure gives an empty
 * result and cannot be mistaken for 0.
 */
#include "frontend/decimal_text.h"

#include <charconv>

std::optional<int> parseDecimal(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone can still overflow: 2147483648 passes the loop but is out of range for a 32-bit
  // int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
