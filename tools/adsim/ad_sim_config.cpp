/*
 * Reads the ad configuration from JSON and answers which state an ad id has. loadConfig reads the
 * file and hands its text to parseConfig, which starts from the defaults and lets readSection
 * overwrite the ones the document names. Errors travel up as texts, where an empty text means
 * success, and the first error stops the reading.
 */
#include "tools/adsim/ad_sim_config.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace adsim {

// An id listed with an empty text gets that empty text, not the default. The reference points into
// this config, so it must not outlive it.
const std::string& AdSimConfig::stateOf(const std::string& id) const {
  auto it = states.find(id);
  return it == states.end() ? defaultState : it->second;
}

bool AdSimConfig::available(const std::string& id) const {
  const std::string& s = stateOf(id);
  // Without a comma, find gives npos and substr takes the whole text, so "1" and "1,30" both count
  // as available, while "0,30" and an empty text don't.
  const std::string first = s.substr(0, s.find(','));
  return first == "1" || first == "3";
}

namespace {

using Json = nlohmann::json;

// Returns an error text, or an empty one on success. A missing key leaves out at its default; 0
// and 600 are both accepted, while -1, 601 and the text "15" are errors.
std::string readSeconds(const Json& j, const char* key, double& out) {
  if (!j.contains(key)) return {};
  const Json& v = j.at(key);
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
      v.get<double>() > 600) {
    return std::string("\"seconds.") + key + "\" must be a number of seconds from 0 to 600";
  }
  out = v.get<double>();
  return {};
}

// May have changed part of c by the time it returns an error, so the caller must then drop c.
std::string readSection(const Json& doc, AdSimConfig& c) {
  for (const auto& [key, value] : doc.items()) {
    if (key == "start") {
      if (!value.is_string()) return "\"start\" must be \"801\", \"802\" or \"\"";
      c.start = value.get<std::string>();
      if (c.start != "801" && c.start != "802" && !c.start.empty()) {
        return "\"start\" must be \"801\", \"802\" or \"\"";
      }
    } else if (key == "defaultState") {
      if (!value.is_string()) return "\"defaultState\" must be a text like \"1,30\"";
      c.defaultState = value.get<std::string>();
    } else if (key == "states") {
      if (!value.is_object()) return "\"states\" must map ad ids to texts like \"1,30\"";
      for (const auto& [id, state] : value.items()) {
        if (!state.is_string()) return "the state of \"" + id + "\" must be a text like \"1,30\"";
        // Ids that aren't listed here fall back to defaultState, whichever of the two keys is read
        // first.
        c.states[id] = state.get<std::string>();
      }
    } else if (key == "seconds") {
      if (!value.is_object()) return "\"seconds\" must be an object";
      for (const auto& [kind, ignored] : value.items()) {
        (void)ignored;
        // The names are checked before any value is read, because the loop below looks up just the
        // three known ones and would pass over a misspelt "videos" in silence.
        if (kind != "interstitial" && kind != "video" && kind != "splash") {
          return "unknown \"seconds\" entry \"" + kind + "\" (interstitial, video, splash)";
        }
      }
      for (auto [name, slot] :
           {std::pair{"interstitial", &c.interstitialSeconds}, std::pair{"video", &c.videoSeconds},
            std::pair{"splash", &c.splashSeconds}}) {
        if (std::string e = readSeconds(value, name, *slot); !e.empty()) return e;
      }
    } else if (key == "autoClose") {
      if (!value.is_boolean()) return "\"autoClose\" must be true or false";
      c.autoClose = value.get<bool>();
    } else if (key == "channel") {
      if (!value.is_object()) return "\"channel\" must be an object of texts";
      // Stored as compact text that replaces the default settings whole; keys left out here are
      // not filled in from the default.
      c.channelJson = value.dump();
    } else {
      return "unknown key \"" + key + "\"";
    }
  }
  return {};
}

}  // namespace

ConfigResult parseConfig(const std::string& json) {
  // With false as the third argument a syntax error gives a discarded value instead of an
  // exception.
  Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return {std::nullopt, "not a JSON object"};
  AdSimConfig c;
  if (std::string error = readSection(doc, c); !error.empty()) return {std::nullopt, error};
  return {c, {}};
}

ConfigResult loadConfig(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {std::nullopt, "can't read the ad configuration '" + path + "'"};
  std::stringstream text;
  text << in.rdbuf();
  ConfigResult r = parseConfig(text.str());
  // The path is put in front here because parseConfig sees only the text.
  if (!r.config) r.error = "the ad configuration '" + path + "': " + r.error;
  return r;
}

}  // namespace adsim
