/*
 * Holds the fixed list of keyboard key names and the small helpers around it. Lookups match
 * exactly, so callers fold case with lowerKeyName first; mouse button names are built on demand
 * and are not in the list.
 */
#include "platform/input/key_names.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// clang-format off
constexpr auto kKeyNames = std::to_array<std::string_view>({
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "return", "enter", "escape", "tab", "backspace", "delete", "insert",
    "home", "end", "page up", "page down", "up", "down", "left", "right",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "left cmd", "right cmd", "caps lock",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "-", "=", "[", "]", ";", "'", ",", ".", "/", "\\", "`",
    "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]",  // keypad
});
// clang-format on

}  // namespace

std::span<const std::string_view> keyNames() {
  return kKeyNames;
}

// A plain scan of the list: "left shift" is found, "Left Shift" is not.
bool isKeyName(std::string_view name) {
  auto names = keyNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string mouseButtonKey(int button) {
  return "mouse " + std::to_string(button);
}

std::string lowerKeyName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    // Bytes outside A to Z pass through unchanged, so UTF-8 text stays whole and the locale plays
    // no part.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace engine
