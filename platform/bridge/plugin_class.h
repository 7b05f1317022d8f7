// A native plugin class as the game sees it: static methods called by name with text arguments.
#pragma once

#include <string>
#include <vector>

namespace engine {

// What a plugin call gave back. A call that "throws" (no such method, a failure inside the
// plugin) has ok false and a message; otherwise text or texts hold the result, if any.
struct PluginResult {
  bool ok = true;
  std::string error;
  std::string text;
  std::vector<std::string> texts;

  static PluginResult none() { return {}; }
  static PluginResult ofText(std::string text) { return {true, {}, std::move(text), {}}; }
  static PluginResult ofTexts(std::vector<std::string> texts) {
    return {true, {}, {}, std::move(texts)};
  }
  static PluginResult failure(std::string message) { return {false, std::move(message), {}, {}}; }
};

// The phone's JNI back end, the desktop stand-in and the tests' fakes all implement this.
// Calls come from the main thread; answers that arrive later go through PluginMessages.
class PluginClass {
 public:
  virtual ~PluginClass() = default;
  virtual PluginResult callStatic(const std::string& method,
                                  const std::vector<std::string>& args) = 0;
};

}  // namespace engine
