// The channel settings the plugin reports at start-up (all fields text).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct AppConfig {
  std::string CPID;   // channel id
  std::string APPID;  // application id
  std::string OAID;   // device id: never written to a log
  std::string AGEURL;
  std::string GAMENAME;
  std::string LOGOURL;
  std::string ZZQR;
  std::string RZDJNum;
  std::string CBDW;
  std::string SPWH;
  std::string CBWH;
};

// Reads the plugin's JSON; missing keys stay empty, numbers are taken as their text. nullopt
// when the text is not a JSON object.
std::optional<AppConfig> readAppConfig(std::string_view json);
