/*
 * Repairs arbitrary bytes into UTF-8 and trims code points off the end. The repair measures one
 * sequence at a time and copies it whole or replaces a single byte; trimming relies on lead and
 * continuation bytes being distinct, so it expects text that is already valid.
 */
#include "platform/net/utf8_text.h"

namespace engine::net {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The length of the well-formed sequence at `i`, or 0.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  char32_t cp = 0;
  // C0 and C1 could only begin overlong forms, so two-byte sequences need no range check
  // afterwards.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!isContinuation(b)) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return n;
}

}  // namespace

std::string toValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = sequenceLength(bytes, i);
    if (n == 0) {
      out.append(kReplacement);
      // Advances one byte only, so a valid sequence right after a bad byte is kept; a cut-off E2
      // 82 yields two replacements.
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

void dropLastCodePoints(std::string& text, std::size_t count) {
  std::size_t end = text.size();
  for (; count > 0 && end > 0; --count) {
    // Steps over the last byte, then back to its lead byte, so `end` never splits a character.
    --end;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
  }
  text.resize(end);
}

}  // namespace engine::net
