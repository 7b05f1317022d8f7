// Names of the 32 object layers, as the level data and the game's code refer to them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  // -1 for a name no layer has.
  static int nameToLayer(std::string_view name);
  static const std::string& layerToName(int layer);  // "" when unnamed or out of range
  static void define(int layer, std::string name);   // 0..31
  // A mask of the named layers; unknown names add nothing.
  static unsigned maskOf(std::initializer_list<std::string_view> names);
};

}  // namespace engine
