/*
 * Turns a double into short text, with NaN and the infinities spelled out.
 */
#include "platform/core/text_format.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string formatFloat(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  // 1234567 keeps its digits, while 12345678 needs an exponent and gives "1.234568e+07".
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  std::string text(buffer);
  if (text == "-0") text = "0";
  // "1e+07" reads "1E+07" in the game's texts.
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

}  // namespace engine
