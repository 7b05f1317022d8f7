// A scripted stand-in of the phone's ad plugin: answers from tables, records every call.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/bridge/plugin_class.h"

namespace test {

class FakePlugin : public engine::PluginClass {
 public:
  struct Call {
    std::string method;
    std::vector<std::string> args;
  };

  engine::PluginResult callStatic(const std::string& method,
                                  const std::vector<std::string>& args) override;

  // Synchronous answers by code ("1,30"); codes not listed answer `defaultState`.
  std::map<std::string, std::string> states;
  std::string defaultState = "1,30";
  // Methods that fail as if they threw.
  std::set<std::string> failing;
  // The start answer posted for request "800" ("" posts nothing).
  std::string startAnswer = "801";
  // State queries ("getAndRe") are answered at once from `states` when set.
  bool answerQueries = true;
  std::string channelJson = R"({"APPID":"555","CPID":"777","OAID":"abcdef0123456789"})";

  std::vector<Call> calls;

  // "QelCallIOS 800", "QelCallIOSBackString 103", "getAndRe 104", in call order.
  std::vector<std::string> sequence() const;
  // The codes of the requests ("QelCallIOS") only.
  std::vector<std::string> requests() const;
  int count(const std::string& method, const std::string& code) const;
  void clearCalls() { calls.clear(); }

  // Posts the messages the real plugin sends.
  static void sendCallQel(const std::string& text);
  static void sendCallQelNew(const std::string& text);
  static void sendState(const std::string& json);
  static std::string stateJson(const std::string& id, const std::string& state,
                               const std::string& interval);
};

}  // namespace test
