/*
 * Turns the plugin's JSON into AppConfig, key by key through readText, which leaves a field
 * untouched when its key is absent or holds neither text nor a number. Malformed JSON gives
 * nullopt, as parsing runs with exceptions off.
 */
#include "sdk/app_config.h"

#include <nlohmann/json.hpp>

namespace {

void readText(const nlohmann::json& doc, const char* key, std::string& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else if (it->is_number()) {
    // dump() writes the number as JSON text, so 12 becomes "12".
    out = it->dump();
  }
}

}  // namespace

std::optional<AppConfig> readAppConfig(std::string_view json) {
  nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  AppConfig c;
  readText(doc, "CPID", c.CPID);
  readText(doc, "APPID", c.APPID);
  readText(doc, "OAID", c.OAID);
  readText(doc, "AGEURL", c.AGEURL);
  readText(doc, "GAMENAME", c.GAMENAME);
  readText(doc, "LOGOURL", c.LOGOURL);
  readText(doc, "ZZQR", c.ZZQR);
  readText(doc, "RZDJNum", c.RZDJNum);
  readText(doc, "CBDW", c.CBDW);
  readText(doc, "SPWH", c.SPWH);
  readText(doc, "CBWH", c.CBWH);
  return c;
}
