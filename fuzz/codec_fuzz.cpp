// The configuration codec and standard Base64: any text decodes or fails cleanly, and what the
// encoders make comes back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/net/base64.h"
#include "platform/net/utf8_text.h"
#include "sdk/ad_config_request.h"
#include "sdk/sdk_base64.h"
#include "tools/configserver/config_server.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (std::optional<std::string> text = MySDKCLL::Base64::base64decode(input, &error)) {
    check(engine::net::toValidUtf8(*text) == *text);  // always valid UTF-8
  } else {
    check(error == MySDKCLL::Base64::kLengthMessage ||
          error == MySDKCLL::Base64::kCharacterMessage);
  }

  // The encoder's output always decodes; text without zero bytes comes back with at most the
  // padding's tail, which the trimming takes off a configuration that ends in "}".
  const std::string encoded = MySDKCLL::Base64::base64encode(input);
  check(encoded.size() % 4 == 0);
  std::optional<std::string> back = MySDKCLL::Base64::base64decode(encoded);
  check(back.has_value());
  const bool plain =
      input.find('\0') == std::string::npos && engine::net::toValidUtf8(input) == input;
  if (plain) {
    check(back->compare(0, input.size(), input) == 0);
    check(configserver::ConfigServer::decodeRequest(encoded) == input);
    if (!input.empty() && input.back() == '}') {
      check(sdk::trimDecodedConfig(*back) == input);
      std::optional<std::string> answer =
          sdk::decodeAdConfigAnswer(configserver::ConfigServer::encodeAnswer(input), &error);
      check(answer && *answer == input);
    }
  }

  // Standard Base64 both ways.
  std::vector<std::uint8_t> bytes(data, data + size);
  std::optional<std::vector<std::uint8_t>> decoded =
      engine::net::decodeBase64(engine::net::encodeBase64(bytes));
  check(decoded && *decoded == bytes);
  engine::net::decodeBase64(input);
  return 0;
}
