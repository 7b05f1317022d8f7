/*
 * Checks bytes with one UTF-8 test shared by both public functions. printableLine escapes each
 * offending byte and goes on, while inputFileProblem stops at the first one and reports its
 * offset. A valid character is stepped over whole.
 */
#include "platform/app/cli_text.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Length of the valid UTF-8 sequence at the start of text, 0 when it is not one.
std::size_t utf8Length(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  // The text must not be empty, since its first byte is read unchecked; both callers pass at least
  // one byte.
  std::uint8_t lead = byte(0);
  // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards would pass U+10FFFF, so they
  // give 0, as do stray continuation bytes.
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // Overlong three- and four-byte forms and surrogates are not text either.
  if (length == 3 && ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0)))
    return 0;
  if (length == 4 && ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90)))
    return 0;
  return length;
}

bool isControl(char c) {
  auto b = static_cast<std::uint8_t>(c);
  return b < 0x20 || b == 0x7F;
}

}  // namespace

std::string printableLine(std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = utf8Length(text.substr(i));
    if (length == 0 || (length == 1 && isControl(text[i]))) {
      auto b = static_cast<std::uint8_t>(text[i]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
      // Moves on by one byte only, so good text after a broken lead survives: the bytes C3 41 come
      // out as \xc3 followed by A.
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::optional<std::string> inputFileProblem(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    return "--input '" + path + "' is a folder, not a file of input lines";
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = utf8Length(std::string_view(bytes).substr(i));
    bool lineBreakOrTab = bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t';
    // NUL is a control byte too: a file holding "ab", NUL, "c" is reported at byte 2.
    if (length == 0 || (length == 1 && isControl(bytes[i]) && !lineBreakOrTab)) {
      return "--input '" + path + "' is not a text file of input lines (binary data at byte " +
             std::to_string(i) + ")";
    }
    i += length;
  }
  return std::nullopt;
}

}  // namespace engine
