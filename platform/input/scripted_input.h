// Plays a parsed input script: hands out each event once the run's clock reaches its time.
#pragma once

#include <functional>
#include <vector>

#include "platform/input/input_script.h"

namespace engine {

class ScriptedInput {
 public:
  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}

  // Passes on, in file order, every event due at `now` (seconds of unscaled engine time).
  void release(double now, const std::function<void(const InputEvent&)>& sink);

  bool finished() const { return next_ >= events_.size(); }
  std::size_t remaining() const { return events_.size() - next_; }

 private:
  // Time sums of the virtual clock land a hair below round values; due means due.
  static constexpr double kTimeTolerance = 1e-6;

  std::vector<ScriptedEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace engine
