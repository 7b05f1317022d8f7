/*
 * Recognises web addresses by scheme and host, and decodes percent escapes. Both work byte by byte
 * on plain ASCII rules, so the locale has no influence.
 */
#include "platform/net/url_text.h"

namespace engine::net {
namespace {

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A host after the scheme: something before the first "/", "?" or "#".
bool hasHost(std::string_view url, std::size_t schemeLength) {
  const std::string_view rest = url.substr(schemeLength);
  const std::size_t end = rest.find_first_of("/?#");
  return (end == std::string_view::npos ? rest.size() : end) > 0;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool isHttpsUrl(std::string_view url) {
  return startsWithIgnoringCase(url, "https://") && hasHost(url, 8);
}

bool isHttpUrl(std::string_view url) {
  return startsWithIgnoringCase(url, "http://") && hasHost(url, 7);
}

std::string urlUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: "%41" passes with 2 < 3, while "%4" is copied as it
    // stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexValue(text[i + 1]);
      const int lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        // "%41" gives 4 * 16 + 1 = 65, "A". Output is not scanned again, so "%2541" becomes "%41".
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace engine::net
