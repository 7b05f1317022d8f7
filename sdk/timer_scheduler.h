// The SDK's one timer queue: delayed and repeating calls in real-time milliseconds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "sdk/keyed_priority_queue.h"
#include "sdk/timer_data.h"

// Timers are fired by Tick(), which the bridge calls once per frame. Every queue access and
// the id counter hold one lock, so timers may be added or removed from any thread; actions run
// outside the lock on the thread that ticks.
class TimerScheduler {
 public:
  using Clock = std::function<std::uint64_t()>;  // milliseconds since start
  using Queue = KeyedPriorityQueue<std::uint32_t, std::shared_ptr<AbsTimerData>, std::uint64_t>;

  // Due `start` ms from now, then every `interval` ms when interval > 0. Returns the id (>= 1).
  static std::uint32_t AddTimer(std::uint32_t start, std::int32_t interval,
                                std::function<void()> handler);
  template <class... Args, class F>
  requires std::is_invocable_v<F&, Args&...>
  static std::uint32_t AddTimer(std::uint32_t start, std::int32_t interval, F&& handler,
                                Args... args) {
    auto record = std::make_shared<TimerData<Args...>>(
        typename TimerData<Args...>::Action(std::forward<F>(handler)), std::move(args)...);
    return AddTimer(start, interval, std::move(record));
  }
  // Enqueues a prepared record; its timerId and nextTick are set here.
  static std::uint32_t AddTimer(std::uint32_t start, std::int32_t interval,
                                std::shared_ptr<AbsTimerData> record);
  // Unknown or already fired ids are ignored.
  static void RemoveTimer(std::uint32_t id);
  // Fires every due timer. A repeating timer is rescheduled from its previous due tick, so
  // after a stall it fires back to back until it has caught up.
  static void Tick();
  // Empties the queue and restarts ids at 1.
  static void Reset();

  static std::size_t Count();
  static std::uint64_t CurrentTick() { return tick; }
  static std::uint64_t Now();
  // Tests and tools replace the clock; null restores the default (the engine's clock).
  static void SetClock(Clock clock);

 private:
  static std::uint32_t nextTimerId;
  static std::uint64_t tick;
  static Queue& queue();
  static std::mutex queueLock;
};
