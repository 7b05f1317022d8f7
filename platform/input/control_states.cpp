/*
 * Records an edge only when the held set really changes: a repeated press, or a release of
 * something not held, returns true without one.
 */
#include "platform/input/control_states.h"

namespace engine {

void ControlStates::startFrame() {
  down_.clear();
  up_.clear();
}

bool ControlStates::press(const std::string& name) {
  if (changed(name)) return false;
  if (held_.insert(name).second) down_.insert(name);
  return true;
}

bool ControlStates::release(const std::string& name) {
  if (changed(name)) return false;
  if (held_.erase(name) > 0) up_.insert(name);
  return true;
}

}  // namespace engine
