/*
 * Hands each due event to the sink in order, resuming where the last call stopped.
 */
#include "platform/input/scripted_input.h"

namespace engine {

void ScriptedInput::release(double now, const std::function<void(const InputEvent&)>& sink) {
  while (next_ < events_.size() && events_[next_].time <= now + kTimeTolerance) {
    sink(events_[next_].event);
    ++next_;
  }
}

}  // namespace engine
