/*
 * Keeps scene builders under lower-cased names; adding and both lookups fold case the same way, so
 * "Menu" and "MENU" meet in one entry.
 */
#include "platform/core/scene_registry.h"

#include <cctype>

#include "platform/core/game_object.h"

namespace engine {
namespace {

std::string lowerCase(std::string_view text) {
  std::string out(text);
  // tolower() is undefined for negative char values, hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void SceneRegistry::add(std::string name, SceneBuilder builder) {
  std::string key = lowerCase(name);
  scenes_[key] = {std::move(name), std::move(builder)};
}

const std::string* SceneRegistry::registeredName(std::string_view name) const {
  auto it = scenes_.find(lowerCase(name));
  return it == scenes_.end() ? nullptr : &it->second.name;
}

const SceneBuilder* SceneRegistry::builder(std::string_view name) const {
  auto it = scenes_.find(lowerCase(name));
  return it == scenes_.end() ? nullptr : &it->second.builder;
}

// The order follows the lower-case keys, not the order of registration.
std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [key, entry] : scenes_) out.push_back(entry.name);
  return out;
}

}  // namespace engine
