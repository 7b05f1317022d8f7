/*
 * Maps class names to shared plugin objects in one process-wide table, with each operation holding
 * the table's mutex.
 */
#include "platform/bridge/plugin_registry.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Registry {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<PluginClass>, std::less<>> classes;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// Replaces an earlier plugin of the same name; a null plugin removes the entry, so find() never
// meets a stored null.
void PluginRegistry::add(const std::string& className, std::shared_ptr<PluginClass> plugin) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  if (plugin) {
    r.classes[className] = std::move(plugin);
  } else {
    r.classes.erase(className);
  }
}

void PluginRegistry::remove(std::string_view className) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  if (auto it = r.classes.find(className); it != r.classes.end()) r.classes.erase(it);
}

void PluginRegistry::clear() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  r.classes.clear();
}

// Hands out a shared pointer, so a plugin the caller is using stays alive even if another thread
// removes it meanwhile.
std::shared_ptr<PluginClass> PluginRegistry::find(std::string_view className) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.lock);
  auto it = r.classes.find(className);
  return it == r.classes.end() ? nullptr : it->second;
}

}  // namespace engine
