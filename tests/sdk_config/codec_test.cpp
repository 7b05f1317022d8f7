// The configuration codec, the request text, the trimming of the decoded answer and the reader.
#include <gtest/gtest.h>

#include "sdk/ad_config_reader.h"
#include "sdk/ad_config_request.h"
#include "sdk/sdk_base64.h"
#include "tools/configserver/config_server.h"

namespace {

using MySDKCLL::Base64;

// Four bytes are one group of three plus one byte, which gives 8 characters ending in two
// paddings. When decoding, the length is judged apart from the characters: "QWERT" has 5 and gets
// the length message, while "QW!E" has a valid length and gets the character message.
TEST(Codec, EdgeCases) {
  const std::string pad(1, Base64::padding());
  const std::string four = Base64::base64encode("abcd");  // UTF-8 length 4
  EXPECT_EQ(four.size(), 8u);
  EXPECT_EQ(four.substr(6), pad + pad);
  EXPECT_EQ(Base64::base64encode("中").size(), 4u);  // three bytes, no padding

  std::string error;
  EXPECT_EQ(Base64::base64decode("", &error), "");
  EXPECT_FALSE(Base64::base64decode("QWERT", &error));
  EXPECT_EQ(error, "不是正确的BASE64编码，请检查。");
  EXPECT_FALSE(Base64::base64decode("QW!E", &error));
  EXPECT_EQ(error, "包含不正确的BASE64编码，请检查。");
  // Characters of the standard pattern are not enough: the alphabet of the build decides.
  EXPECT_FALSE(Base64::base64decode("QW-_", &error));
}

// Plain Base64 would give the third character the value 1 here, from the low four bits of the zero
// byte and the top two bits of "b". This codec is expected to write the padding there instead.
TEST(Codec, AZeroByteBecomesThePaddingWhereverItStands) {
  const std::string encoded = Base64::base64encode(std::string("a\0b", 3));
  EXPECT_EQ(encoded[2], Base64::padding());
}

TEST(Codec, EveryCharacterOfTheAlphabetAndThePaddingDecodes) {
  std::string all(Base64::decodingAlphabet());
  // Adds one to four paddings, never none: an alphabet whose size already divides by four gets a
  // full group of them.
  all += std::string(4 - all.size() % 4, Base64::padding());
  EXPECT_TRUE(Base64::base64decode(all));
}

// What the server sends for a configuration, read back as the download does.
std::string roundTrip(const std::string& json) {
  // The check does not stop the test, so value_or hands back an empty text and the caller's
  // comparison fails as well.
  std::string error;
  std::optional<std::string> text =
      sdk::decodeAdConfigAnswer(configserver::ConfigServer::encodeAnswer(json), &error);
  EXPECT_TRUE(text) << error;
  return text.value_or("");
}

// The first three texts are 9, 10 and 11 bytes long. Those with "?" check that the trimming of the
// tail does not touch a question mark inside the configuration.
TEST(Codec, ConfigurationsOfEveryLengthComeBackWhole) {
  // Lengths 0, 1 and 2 past a whole group give no padding, one tail character, or two.
  for (const char* json :
       {R"({"a":"1"})", R"({"a":"12"})", R"({"a":"123"})", R"({"u":"https://x/?q=1"})",
        R"({"u":"?x"})", R"({"u":"x?"})", R"({"n":"火线突击","p":"100%"})"}) {
    EXPECT_EQ(roundTrip(json), json) << json;
  }
}

// Only what follows the closing brace goes: a control character, a "?" or the three UTF-8 bytes of
// the replacement character U+FFFD.
TEST(Codec, TrimmingLeavesAWholeConfigurationAlone) {
  EXPECT_EQ(sdk::trimDecodedConfig(R"({"a":"?"})"), R"({"a":"?"})");
  EXPECT_EQ(sdk::trimDecodedConfig("{\"a\":1}\x0F?"), R"({"a":1})");
  EXPECT_EQ(sdk::trimDecodedConfig("{\"a\":1}\xEF\xBF\xBD"), R"({"a":1})");
  EXPECT_EQ(sdk::trimDecodedConfig(""), "");
}

TEST(RequestText, IsBuiltExactly) {
  EXPECT_EQ(sdk::adConfigRequestText("12", "34", "ab"),
            "cp=12&ap=34&av=3018&mi=ab&ve=0&vp=0&api=adconf");
  // The server's decoder must undo the client's encoder, or the other tests' view of a request
  // would be wrong.
  EXPECT_EQ(configserver::ConfigServer::decodeRequest(
                Base64::base64encode(sdk::adConfigRequestText("12", "34", "ab"))),
            "cp=12&ap=34&av=3018&mi=ab&ve=0&vp=0&api=adconf");
}

// Numbers become text, so 126 reads as "126", while true and null read as empty. List entries that
// are not objects still take a place as empty entries, which keeps the positions: three
// placements, and two IDS for the first.
TEST(AdConfigReader, ReadsKnownKeysAndIgnoresTheRest) {
  std::optional<AdConfig> c = sdk::readAdConfig(R"({
    "CONF": {"AD": "1", "SWAPX": 2, "Other": "x"},
    "ADList": [
      {"ID": "104", "AD": "1", "TI": "30", "BSP": 12, "IDS": [{"ID": "a", "BV": "3"}, 5]},
      {"ID": 126, "AD": true, "TI": null},
      "not a placement"
    ],
    "Unknown": [1, 2]
  })");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->CONF.AD, "1");
  EXPECT_EQ(c->CONF.SWAPX, "2");
  EXPECT_EQ(c->CONF.LCP, "");
  ASSERT_EQ(c->ADList.size(), 3u);
  EXPECT_EQ(c->ADList[0].BSP, "12");
  ASSERT_EQ(c->ADList[0].IDS.size(), 2u);
  EXPECT_EQ(c->ADList[0].IDS[0].BV, "3");
  EXPECT_EQ(c->ADList[1].ID, "126");
  EXPECT_EQ(c->ADList[1].AD, "");  // neither text nor number
  EXPECT_EQ(c->ADList[2].ID, "");
}

TEST(AdConfigReader, RefusesWhatIsNotOneObject) {
  std::string error;
  for (const char* json : {"", "[]", "\"x\"", "{\"ADList\": [", "{} {}"}) {
    // Cleared on each pass, so a message from the text before cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(sdk::readAdConfig(json, &error)) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
  EXPECT_TRUE(sdk::readAdConfig("{}"));
}

}  // namespace
