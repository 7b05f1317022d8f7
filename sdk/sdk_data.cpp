/*
 * Parses the answer without exceptions and copies its fields into a Data as text. decodeData
 * rejects the answer when it is not an object or has no usable id; the other fields are optional,
 * and readText leaves their defaults alone when they are absent.
 */
#include "sdk/sdk_data.h"

#include <nlohmann/json.hpp>

namespace MySDKCLL {
namespace {

// Text fields may arrive as strings or as plain numbers; anything else is treated as absent.
bool readText(const nlohmann::json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end()) return false;
  if (it->is_string()) {
    out = it->get<std::string>();
    return true;
  }
  // Integers come first so that 7 becomes "7"; a float keeps its JSON form, so 2.0 becomes "2.0".
  if (it->is_number_integer()) {
    out = std::to_string(it->get<long long>());
    return true;
  }
  if (it->is_number_float()) {
    nlohmann::json copy = *it;
    out = copy.dump();
    return true;
  }
  return false;
}

}  // namespace

std::optional<Data> decodeData(std::string_view json, std::string* why) {
  nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (why) *why = "not a JSON object";
    return std::nullopt;
  }
  Data data;
  // An id of 5 is accepted as "5", but an empty string counts as no id.
  if (!readText(doc, "id", data.id) || data.id.empty()) {
    if (why) *why = "no id";
    return std::nullopt;
  }
  // The flag tells an absent field from an empty one: "" sets it, while null or a boolean does
  // not.
  data.hasState = readText(doc, "state", data.state);
  data.hasTimeInterval = readText(doc, "timeInterval", data.timeInterval);
  readText(doc, "totalClickTime", data.totalClickTime);
  readText(doc, "act", data.act);
  return data;
}

}  // namespace MySDKCLL
