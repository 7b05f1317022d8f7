// The key names input code and scripts use ("w", "space", "left shift", "mouse 0"...).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

// Every keyboard key name the window may report, lower case.
std::span<const std::string_view> keyNames();
bool isKeyName(std::string_view name);

// Mouse buttons read as keys too: "mouse 0" left, "mouse 1" right, "mouse 2" middle.
std::string mouseButtonKey(int button);

// Lower-cases ASCII letters; key lookups ignore case.
std::string lowerKeyName(std::string_view name);

}  // namespace engine
