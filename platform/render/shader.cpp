/*
 * Keeps one process-wide table of named four-component values behind the float, colour and vector
 * accessors. Setters funnel into setGlobal() and getters into getGlobal(), so a name set as one
 * kind can be read as another. The version number lets a reader detect changes without comparing
 * the table.
 */
#include "platform/render/shader.h"

namespace engine {

namespace {
struct Globals {
  std::map<std::string, Vec4, std::less<>> values;
  std::uint64_t version = 1;
};
Globals& globalState() {
  static Globals g;
  return g;
}
void setGlobal(std::string_view name, const Vec4& value) {
  Globals& g = globalState();
  auto it = g.values.find(name);
  if (it == g.values.end()) {
    g.values.emplace(std::string(name), value);
  } else {
    // Writing the same value again leaves the version alone, so repeating a setting every frame
    // doesn't look like a change.
    if (it->second == value) return;
    it->second = value;
  }
  ++g.version;
}
Vec4 getGlobal(std::string_view name) {
  const Globals& g = globalState();
  auto it = g.values.find(name);
  return it == g.values.end() ? Vec4(0) : it->second;
}
}  // namespace

void Shader::setGlobalFloat(std::string_view name, float value) {
  setGlobal(name, Vec4(value, 0, 0, 0));
}
void Shader::setGlobalColor(std::string_view name, const Color& value) {
  setGlobal(name, value);
}
void Shader::setGlobalVector(std::string_view name, const Vec4& value) {
  setGlobal(name, value);
}
float Shader::getGlobalFloat(std::string_view name) {
  return getGlobal(name).x;
}
Color Shader::getGlobalColor(std::string_view name) {
  return getGlobal(name);
}
Vec4 Shader::getGlobalVector(std::string_view name) {
  return getGlobal(name);
}
const std::map<std::string, Vec4, std::less<>>& Shader::globals() {
  return globalState().values;
}
std::uint64_t Shader::globalsVersion() {
  return globalState().version;
}
void Shader::resetStatics() {
  globalState().values.clear();
  // The version goes on rising instead of returning to 1; otherwise a reader that remembered an
  // old number could miss the reset.
  ++globalState().version;
}

}  // namespace engine
