/*
 * Reads the age document into AgeConfig without exceptions for malformed JSON: parsing reports
 * failure by a discarded value, and readInt turns absent or unusable numbers into 0.
 */
#include "sdk/age_config.h"

#include <nlohmann/json.hpp>

#include "sdk/ad_state_text.h"

namespace {

using Json = nlohmann::json;

int readInt(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return 0;
  if (it->is_number_integer()) {
    const auto v = it->get<long long>();
    // A value outside int becomes 0 instead of wrapping: 2147483648 gives 0.
    return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int>(v);
  }
  if (it->is_string()) return sdk::parseWhole(it->get<std::string>()).value_or(0);
  return 0;
}

}  // namespace

std::optional<AgeConfig> readAgeConfig(std::string_view json, std::string* error) {
  Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error) *error = "the age document is not a JSON object";
    return std::nullopt;
  }
  AgeConfig config;
  config.result = readInt(doc, "result");
  // A missing "data" is no failure: the caller gets a config with age 0 and empty info.
  if (auto data = doc.find("data"); data != doc.end() && data->is_object()) {
    config.data.age = readInt(*data, "age");
    if (auto info = data->find("info"); info != data->end() && info->is_string()) {
      config.data.info = info->get<std::string>();
    }
  }
  return config;
}
