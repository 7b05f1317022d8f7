// The plugin classes of this build, found by class name; empty on a phone without the plugin.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/bridge/plugin_class.h"

namespace engine {

// Process-wide and thread-safe. A lookup of a name nobody registered answers null.
class PluginRegistry {
 public:
  static void add(const std::string& className, std::shared_ptr<PluginClass> plugin);
  static void remove(std::string_view className);
  static void clear();
  static std::shared_ptr<PluginClass> find(std::string_view className);
};

}  // namespace engine
