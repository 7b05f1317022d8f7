// The scenes an engine can load: builder functions by name, looked up ignoring case.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"

namespace engine {

class SceneRegistry {
 public:
  // A second builder under the same name (in any case) replaces the first.
  void add(std::string name, SceneBuilder builder);
  // The spelling the scene was registered with, or null for an unknown name.
  const std::string* registeredName(std::string_view name) const;
  // The builder of a registered scene, or null.
  const SceneBuilder* builder(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::string name;  // as registered
    SceneBuilder builder;
  };
  std::map<std::string, Entry> scenes_;  // key: lower-case name
};

}  // namespace engine
