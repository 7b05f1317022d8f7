// Standard Base64, percent-escapes, UTF-8 repair and addresses.
#include <gtest/gtest.h>

#include "platform/net/base64.h"
#include "platform/net/url_text.h"
#include "platform/net/utf8_text.h"

namespace {

using engine::net::decodeBase64;

std::string asText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(Base64, DecodesTheStandardVectorsAndSkipsWhiteSpace) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYg==", "foob"},
      {"Zm9vYmFy", "foobar"},
      {"Zm9v\r\nYmFy", "foobar"},
      {" Zm 9v ", "foo"},
  };
  for (const auto& [text, plain] : cases) {
    std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(text);
    ASSERT_TRUE(bytes) << text;
    EXPECT_EQ(asText(*bytes), plain) << text;
    // The encoder writes no white space, so only texts without it can come back unchanged.
    const bool canonical = std::string(text).find_first_of(" \r\n") == std::string::npos;
    if (canonical) {
      EXPECT_EQ(engine::net::encodeBase64(*bytes), text);
    }
  }
}

TEST(Base64, RefusesWhatIsNotBase64) {
  // These cover a missing pad, a foreign character, padding in the wrong place, data after the
  // padding, too much padding, the URL alphabet and bytes outside ASCII.
  for (const char* text : {"Zm9", "Zm9v!", "Zg=a", "=Zg=", "Zg==Zg==", "Z===", "Zm9v-_", "é..."}) {
    EXPECT_FALSE(decodeBase64(text)) << text;
  }
}

// A plus stays a plus, unlike in form decoding. A broken or cut escape is kept as it stands and
// reading goes on after it, so %41 behind %zz still becomes A.
TEST(UrlText, UnescapesPercentSequencesOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"%7B%22a%22%3A1%7D", "{\"a\":1}"},
      {"a+b", "a+b"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%41", "%zzA"},
      {"%e4%b8%ad", "中"},
  };
  for (const auto& [text, plain] : cases) EXPECT_EQ(engine::net::urlUnescape(text), plain) << text;
}

// The scheme matches in either letter case, and a host must follow the slashes.
TEST(UrlText, KnowsHttpsAddresses) {
  EXPECT_TRUE(engine::net::isHttpsUrl("https://127.0.0.1:8443/sdk/yyds"));
  EXPECT_TRUE(engine::net::isHttpsUrl("HTTPS://host"));
  for (const char* url : {"http://host/", "https://", "https:///path", "ftp://x", "file:///etc"}) {
    EXPECT_FALSE(engine::net::isHttpsUrl(url)) << url;
  }
}

TEST(Utf8Text, ReplacesEveryMalformedByteAndCountsCodePointsFromTheEnd) {
  // U+FFFD, the replacement character, in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "abc"},
      {"中文", "中文"},
      {"a\xFF", "a" + r},
      {"\xC0\xAF", r + r},                  // overlong "/"
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xE4\xB8", r + r},                  // cut short
      {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
  };
  // Each bad byte gets its own mark, so a character cut after two bytes gives two.
  for (const auto& [bytes, text] : cases) EXPECT_EQ(engine::net::toValidUtf8(bytes), text);

  std::string text = "{\"a\":\"中\"}中\xEF\xBF\xBD";
  // Counts code points, not bytes: the last two take three bytes each, so six bytes go.
  engine::net::dropLastCodePoints(text, 2);
  EXPECT_EQ(text, "{\"a\":\"中\"}");
  // Asking for more than there is empties the text.
  engine::net::dropLastCodePoints(text, 100);
  EXPECT_EQ(text, "");
}

}  // namespace
