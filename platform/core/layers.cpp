/*
 * A single table of 32 strings, built on first use with some preset names, backs every lookup
 * here. define() changes it at run time, and maskOf() turns names into bits through nameToLayer().
 */
#include "platform/core/layers.h"

#include <array>

#include "platform/core/log.h"

namespace engine {
namespace {
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> table = [] {
    std::array<std::string, 32> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i) {
    // Unnamed slots are skipped, so an empty name gives -1. If two layers share a name, the lower
    // index wins.
    if (!names()[i].empty() && names()[i] == name) return i;
  }
  return -1;
}

const std::string& Layers::layerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < 32 ? names()[layer] : none;
}

void Layers::define(int layer, std::string name) {
  if (layer < 0 || layer >= 32) {
    logError(str("Layer ", layer, " is out of range 0..31"));
    return;
  }
  names()[layer] = std::move(name);
}

unsigned Layers::maskOf(std::initializer_list<std::string_view> list) {
  unsigned mask = 0;
  for (std::string_view n : list) {
    // "Water" and "UI" are layers 4 and 5, giving 16 | 32 = 48.
    int layer = nameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
