// Text of numbers the way the game shows them: floats with up to 7 significant digits.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

std::string formatFloat(double value);  // 57.5 -> "57.5", 100.0 -> "100"

namespace detail {
inline void append(std::string& out, std::string_view text) { out.append(text); }
inline void append(std::string& out, const char* text) { out.append(text); }
inline void append(std::string& out, const std::string& text) { out.append(text); }
inline void append(std::string& out, char c) { out.push_back(c); }
inline void append(std::string& out, bool b) { out.append(b ? "True" : "False"); }
template <class T>
  requires std::is_integral_v<T>
void append(std::string& out, T value) {
  out.append(std::to_string(value));
}
template <class T>
  requires std::is_floating_point_v<T>
void append(std::string& out, T value) {
  out.append(formatFloat(static_cast<double>(value)));
}
}  // namespace detail

// Concatenates text and numbers: str("Enemies should die    ", 9).
template <class... Args>
std::string str(const Args&... args) {
  std::string out;
  (detail::append(out, args), ...);
  return out;
}

}  // namespace engine
