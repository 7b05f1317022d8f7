/*
 * Converts between bytes and Base64 text, three bytes to four characters at a time. Decoding looks
 * each character up in a table built at compile time and gives up at the first fault; encoding
 * can't fail.
 */
#include "platform/net/base64.h"

#include <array>

namespace engine::net {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both marks lie above 63, the largest real value, so they can't be mistaken for a digit.
constexpr std::uint8_t kBad = 0xFF;
constexpr std::uint8_t kPad = 0xFE;

constexpr std::array<std::uint8_t, 256> makeTable() {
  std::array<std::uint8_t, 256> t{};
  for (auto& v : t) v = kBad;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  }
  t[static_cast<unsigned char>('=')] = kPad;
  return t;
}
constexpr std::array<std::uint8_t, 256> kTable = makeTable();

bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint8_t group[4];
  int filled = 0;
  bool ended = false;  // a padded group was read: nothing may follow
  for (char c : text) {
    if (isSpace(c)) continue;
    const std::uint8_t v = kTable[static_cast<unsigned char>(c)];
    // Once a padded group has been read, even another "=" is refused; only white space may follow.
    if (v == kBad || ended) return std::nullopt;
    group[filled++] = v;
    if (filled < 4) continue;
    filled = 0;
    const int pads = (group[3] == kPad) + (group[2] == kPad);
    // Padding may fill the last place or the last two: "TQ==" passes, "T===" and "TQ=x" do not.
    if (group[0] == kPad || group[1] == kPad || (group[2] == kPad && group[3] != kPad)) {
      return std::nullopt;
    }
    // Packs four 6-bit values into 24 bits, with pads counted as zero. For "TQ==", T is 19 and Q
    // is 16, so the top byte is 19 * 4 + 1 = 77, the letter M, and two pads mean that only this
    // byte is kept.
    const std::uint32_t n = (group[0] << 18) | (group[1] << 12) |
                            ((pads >= 2 ? 0 : group[2]) << 6) | (pads >= 1 ? 0 : group[3]);
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    if (pads < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (pads < 1) out.push_back(static_cast<std::uint8_t>(n));
    ended = pads > 0;
  }
  // Leftover characters mean the text stopped inside a group.
  if (filled != 0) return std::nullopt;
  return out;
}

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // Bytes past the end count as zero here and show up as "=" below.
    const std::uint32_t n =
        (bytes[i] << 16) | ((left > 1 ? bytes[i + 1] : 0) << 8) | (left > 2 ? bytes[i + 2] : 0);
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(left > 1 ? kAlphabet[(n >> 6) & 63] : '=');
    out.push_back(left > 2 ? kAlphabet[n & 63] : '=');
  }
  return out;
}

}  // namespace engine::net
