// Messages from a plugin to a scene object by name: posted from any thread, delivered on the
// main thread as a send-message-by-name call with one text argument.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct PluginMessage {
  std::string object;    // scene object name, e.g. "ZentriCallSDK"
  std::string method;    // method name on that object's components
  std::string argument;  // the one text argument
};

// Process-wide and thread-safe.
class PluginMessages {
 public:
  static void post(PluginMessage message);
  // Sends every queued message, in posting order, to the active objects of that name; a name
  // with no object logs one line and the message is dropped. Main thread only.
  static std::size_t deliver(Engine& engine);
  static std::size_t pending();
  static std::vector<PluginMessage> takeAll();
  static void clear();
};

}  // namespace engine
