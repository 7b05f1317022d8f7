// The configuration answer as the download reads it (decoding, unescaping, trimming, the JSON
// reader) and the other readers of outside JSON: none may crash on any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "sdk/ad_config_reader.h"
#include "sdk/ad_config_request.h"
#include "sdk/ad_state_text.h"
#include "sdk/age_config.h"
#include "sdk/app_config.h"
#include "sdk/sdk_base64.h"
#include "sdk/sdk_data.h"

namespace {

// What the manager does with a configuration: the first entry of an id, by its number.
void lookUp(const AdConfig& config) {
  for (const ADItem& item : config.ADList) {
    if (std::optional<int> id = sdk::parseWhole(item.ID)) {
      const ADItem* first = nullptr;
      for (const ADItem& other : config.ADList) {
        if (sdk::parseWhole(other.ID) == id) {
          first = &other;
          break;
        }
      }
      if (!first || first > &item) std::abort();
      sdk::parseDecimal(first->TI);
    }
  }
}

void readAll(const std::string& text) {
  if (std::optional<AdConfig> config = sdk::readAdConfig(text)) lookUp(*config);
  readAgeConfig(text);
  readAppConfig(text);
  MySDKCLL::decodeData(text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string error;
  // As the server's body, and as JSON the server encoded (so the reader sees every text).
  if (std::optional<std::string> json = sdk::decodeAdConfigAnswer(input, &error)) readAll(*json);
  if (std::optional<std::string> json =
          sdk::decodeAdConfigAnswer(MySDKCLL::Base64::base64encode(input), &error)) {
    readAll(*json);
  }
  readAll(input);
  return 0;
}
