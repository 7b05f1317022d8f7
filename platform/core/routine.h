// Deferred routines: C++20 coroutines owned by a component, resumed by the engine's frame.
#pragma once

#include <coroutine>
#include <cstdint>

#include "platform/core/name.h"
#include "platform/core/object.h"

namespace engine {

class RoutineScheduler;
struct RoutineRecord;

// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  bool isNull() const { return id == 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// The return type of a routine body. Owns the coroutine until it is started.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;  // set when the routine is started

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  // Gives up ownership to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // `co_await innerRoutine()` starts the inner routine and waits until it ends.
  struct Awaiter {
    Handle inner;
    bool await_ready() const noexcept { return !inner; }
    bool await_suspend(Handle outer);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{release()}; }

 private:
  Handle handle_;
};

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, FixedStep, EndOfFrame, Routine };

// What a suspended routine waits for; filled in by the awaitables below.
struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::uint64_t routine = 0;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (stops while the time scale is 0).
inline WaitAwaiter waitSeconds(double seconds) {
  return {{WaitKind::ScaledSeconds, seconds, 0}};
}
// Waits this many seconds of real time (runs on while paused).
inline WaitAwaiter waitRealSeconds(double seconds) {
  return {{WaitKind::RealSeconds, seconds, 0}};
}
// Resumes in the next frame, after the per-frame hooks.
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0, 0}}; }
// Resumes after the next fixed step.
inline WaitAwaiter waitFixedStep() { return {{WaitKind::FixedStep, 0, 0}}; }
// Resumes after this frame's GUI pass.
inline WaitAwaiter waitEndOfFrame() { return {{WaitKind::EndOfFrame, 0, 0}}; }
// Waits until a started routine has ended.
inline WaitAwaiter waitRoutine(RoutineHandle handle) {
  return {{WaitKind::Routine, 0, handle.id}};
}

}  // namespace engine
