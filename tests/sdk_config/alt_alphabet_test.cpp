// The codec built with a URL-safe alphabet and "." as padding (see CMakeLists.txt): its check
// follows that alphabet.
#define MySDKCLL AltCodec
#include "sdk/sdk_base64.h"
#undef MySDKCLL

#include <gtest/gtest.h>

namespace {

TEST(Codec, TheValidityCheckFollowsTheAlphabetSetting) {
  EXPECT_EQ(AltCodec::Base64::padding(), '.');
  std::string error;
  // "-", "_" and "." belong to this alphabet; "+", "/" and "=" do not.
  EXPECT_TRUE(AltCodec::Base64::base64decode("ab-_", &error)) << error;
  EXPECT_TRUE(AltCodec::Base64::base64decode("ab..", &error)) << error;
  for (const char* text : {"ab+/", "ab=="}) {
    EXPECT_FALSE(AltCodec::Base64::base64decode(text, &error)) << text;
    EXPECT_EQ(error, "包含不正确的BASE64编码，请检查。");
  }
  const std::string encoded = AltCodec::Base64::base64encode("{\"a\":\"?\?>>\"}");
  EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos) << encoded;
}

}  // namespace
