// The SDK's timer records: a due tick, a repeat interval and the action with its arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>

// One pending timer of the scheduler; the concrete records below hold the action.
class AbsTimerData {
 public:
  virtual ~AbsTimerData() = default;

  std::uint32_t timerId = 0;
  std::int32_t interval = 0;   // milliseconds; greater than 0 means repeating
  std::uint64_t nextTick = 0;  // due time, milliseconds of the scheduler's clock

  virtual void DoAction() = 0;
};

// A timer whose action takes the stored arguments (none, one, two or three of them).
template <class... Args>
class TimerData final : public AbsTimerData {
 public:
  using Action = std::function<void(Args...)>;

  TimerData(Action action, Args... args) : action_(std::move(action)), args_(std::move(args)...) {}

  const Action& GetAction() const { return action_; }
  void SetAction(Action action) { action_ = std::move(action); }
  void DoAction() override {
    if (action_) std::apply(action_, args_);
  }

 private:
  Action action_;
  std::tuple<Args...> args_;
};
