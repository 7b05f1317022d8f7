// What the desktop ad plugin answers: the start result, ad states, ad lengths, channel ids.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace adsim {

struct AdSimConfig {
  std::string start = "801";  // answer to "800": "801" started, "802" not, "" no answer
  // The state text of an id as the plugin answers a query: "1,30" = show, refresh 30 s.
  std::map<std::string, std::string> states;
  std::string defaultState = "1,30";
  // Seconds an ad stays before it may be closed with its reward (videos) or ends by itself.
  double interstitialSeconds = 5;
  double videoSeconds = 15;
  double splashSeconds = 3;
  // Close every ad by itself when its time is up (for runs nobody watches).
  bool autoClose = false;
  // The channel settings JSON answered to "QelCallIOSBackAppIdCpId".
  std::string channelJson =
      R"({"APPID":"20001","CPID":"10001","OAID":"00000000feedbeef","GAMENAME":"火线突击"})";

  const std::string& stateOf(const std::string& id) const;
  // First field of the state: "1"/"3" show.
  bool available(const std::string& id) const;
};

// Reads a JSON configuration; unknown keys and wrong types are errors.
struct ConfigResult {
  std::optional<AdSimConfig> config;
  std::string error;
};
ConfigResult parseConfig(const std::string& json);
ConfigResult loadConfig(const std::string& path);

}  // namespace adsim
