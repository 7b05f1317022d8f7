/*
 * Plays the phone's side of the bridge from tables that the test fills in. A call is recorded
 * first, then fails or is answered by its method name. Synchronous state queries get their answer
 * as the return value, while the start answer and the "getAndRe" answers go out as queued messages
 * to the object "ZentriCallSDK". Those arrive only when the engine delivers its message queue, so
 * a test has to step before it can see their effect.
 */
#include "tests/sdk/fake_plugin.h"

#include <algorithm>

#include "platform/bridge/plugin_messages.h"

namespace test {

engine::PluginResult FakePlugin::callStatic(const std::string& method,
                                            const std::vector<std::string>& args) {
  // Recorded before the failure check, so failed calls count too.
  calls.push_back({method, args});
  if (failing.contains(method)) return engine::PluginResult::failure("fake failure of " + method);
  const std::string code = args.empty() ? "" : args[0];
  auto stateOf = [this](const std::string& id) {
    auto it = states.find(id);
    return it == states.end() ? defaultState : it->second;
  };
  if (method == "QelCallIOS") {
    if (code == "800" && !startAnswer.empty()) sendCallQel(startAnswer);
    return engine::PluginResult::none();
  }
  if (method == "QelCallIOSBackString") return engine::PluginResult::ofText(stateOf(code));
  if (method == "getAndRe") {
    if (answerQueries) {
      const std::string s = stateOf(code);
      // Only the first comma splits: "1,45,x" gives state "1" and interval "45,x". Without a
      // comma, substr takes the whole text as the state and the interval becomes "0".
      const auto comma = s.find(',');
      sendState(stateJson(code, s.substr(0, comma),
                          comma == std::string::npos ? "0" : s.substr(comma + 1)));
    }
    return engine::PluginResult::ofText("");
  }
  if (method == "QelCallIOSBackAppIdCpId") return engine::PluginResult::ofText(channelJson);
  if (method == "QelCallIOSBackAppIdCpIdArray") {
    return engine::PluginResult::ofTexts({"555", "777"});
  }
  return engine::PluginResult::none();
}

std::vector<std::string> FakePlugin::sequence() const {
  std::vector<std::string> out;
  for (const Call& c : calls) out.push_back(c.method + (c.args.empty() ? "" : " " + c.args[0]));
  return out;
}

std::vector<std::string> FakePlugin::requests() const {
  std::vector<std::string> out;
  for (const Call& c : calls) {
    // The first argument is read without a size check, so a recorded "QelCallIOS" must carry its
    // code.
    if (c.method == "QelCallIOS") out.push_back(c.args[0]);
  }
  return out;
}

int FakePlugin::count(const std::string& method, const std::string& code) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) {
    return c.method == method && !c.args.empty() && c.args[0] == code;
  }));
}

void FakePlugin::sendCallQel(const std::string& text) {
  engine::PluginMessages::post({"ZentriCallSDK", "SDKCallQel", text});
}

void FakePlugin::sendCallQelNew(const std::string& text) {
  engine::PluginMessages::post({"ZentriCallSDK", "SDKCallQelNew", text});
}

void FakePlugin::sendState(const std::string& json) {
  engine::PluginMessages::post({"ZentriCallSDK", "ThreadGetState", json});
}

std::string FakePlugin::stateJson(const std::string& id, const std::string& state,
                                  const std::string& interval) {
  // The values are pasted in unescaped, so they must hold no quotes or backslashes.
  return "{\"id\":\"" + id + "\",\"state\":\"" + state + "\",\"timeInterval\":\"" + interval +
         "\",\"totalClickTime\":\"0\",\"act\":\"0\"}";
}

}  // namespace test
