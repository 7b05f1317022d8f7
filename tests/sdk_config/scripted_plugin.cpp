/*
 * Answers the bridge's calls by method name, taking the first argument as the code. Requests and
 * report lines are recorded and give no result; state questions look in the table and fall back to
 * the default. A call without arguments counts as an empty code, and an unknown method gives none.
 */
#include "tests/sdk_config/scripted_plugin.h"

namespace test {

engine::PluginResult ScriptedPlugin::callStatic(const std::string& method,
                                                const std::vector<std::string>& args) {
  const std::string code = args.empty() ? "" : args[0];
  if (method == "QelCallIOS") {
    requests.push_back(code);
    return engine::PluginResult::none();
  }
  if (method == "QelCallIOSBackString") {
    auto it = states.find(code);
    return engine::PluginResult::ofText(it == states.end() ? defaultState : it->second);
  }
  if (method == "getGameProgress") {
    reports.push_back(code);
    return engine::PluginResult::none();
  }
  if (method == "QelCallIOSBackAppIdCpId") return engine::PluginResult::ofText(channelJson);
  if (method == "QelCallIOSBackAppIdCpIdArray") return engine::PluginResult::ofTexts(logoPieces);
  return engine::PluginResult::none();
}

}  // namespace test
