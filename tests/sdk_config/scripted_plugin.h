// A scripted stand-in of the phone's plugin for the configuration, channel and panel tests:
// answers from tables and records every call.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/bridge/plugin_class.h"

namespace test {

class ScriptedPlugin : public engine::PluginClass {
 public:
  engine::PluginResult callStatic(const std::string& method,
                                  const std::vector<std::string>& args) override;

  std::map<std::string, std::string> states;  // synchronous answers by code ("1,30")
  std::string defaultState = "0";
  std::string channelJson = R"({"APPID":"4455","CPID":"6677","OAID":"feedface12345678"})";
  std::vector<std::string> logoPieces;

  // The codes of the requests ("QelCallIOS"), in order; the report lines ("getGameProgress").
  std::vector<std::string> requests;
  std::vector<std::string> reports;
};

}  // namespace test
