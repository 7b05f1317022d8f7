/*
 * Keeps timers in one static queue ordered by due time and runs them from Tick. AddTimer stamps a
 * record with its due time and id and enqueues it; Tick takes due records out one by one, puts
 * repeating ones back and runs their actions. Time comes from Now(), which prefers a clock set
 * through SetClock. queueLock guards the queue and the id counter, but is not held while an action
 * runs.
 */
#include "sdk/timer_scheduler.h"

#include <chrono>
#include <cmath>
#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"

std::uint32_t TimerScheduler::nextTimerId = 0;
std::uint64_t TimerScheduler::tick = 0;
std::mutex TimerScheduler::queueLock;

namespace {

// The engine's virtual clock when it runs on one (headless runs, tests); the wall clock
// otherwise. Either way whole milliseconds since start, on 64 bits so it never wraps.
std::uint64_t engineMilliseconds() {
  engine::Engine* e = engine::Engine::current();
  if (e && e->virtualClock()) {
    // The small addition keeps a product such as 289.9999999999 from being floored to 289 when 290
    // is meant.
    const double ms = std::floor(e->virtualClock()->now() * 1000.0 + 1e-6);
    return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
  }
  // Set on the first call that gets here, so wall-clock time counts from that call and begins at
  // about 0.
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
}

TimerScheduler::Clock& clockSlot() {
  static TimerScheduler::Clock clock;
  return clock;
}

}  // namespace

TimerScheduler::Queue& TimerScheduler::queue() {
  static Queue q;
  return q;
}

std::uint64_t TimerScheduler::Now() {
  const Clock& clock = clockSlot();
  return clock ? clock() : engineMilliseconds();
}

void TimerScheduler::SetClock(Clock clock) {
  clockSlot() = std::move(clock);
}

std::uint32_t TimerScheduler::AddTimer(std::uint32_t start, std::int32_t interval,
                                       std::function<void()> handler) {
  return AddTimer(start, interval, std::make_shared<TimerData<>>(std::move(handler)));
}

std::uint32_t TimerScheduler::AddTimer(std::uint32_t start, std::int32_t interval,
                                       std::shared_ptr<AbsTimerData> record) {
  if (!record) {
    engine::logError("TimerScheduler: no timer record, nothing added");
    return 0;
  }
  record->interval = interval;
  // With the extra 1, a timer with start 0 added at 500 is due at 501. An action that adds such a
  // timer during a Tick therefore cannot have it fire in the same Tick, as long as the clock does
  // not run backwards. Widening start first avoids 32-bit overflow.
  record->nextTick = static_cast<std::uint64_t>(start) + Now() + 1;
  std::lock_guard<std::mutex> lock(queueLock);
  // Taken under the lock: timers added from two threads never share an id. 0 means "none".
  if (++nextTimerId == 0) ++nextTimerId;
  record->timerId = nextTimerId;
  queue().Enqueue(record->timerId, record, record->nextTick);
  return record->timerId;
}

// A repeating timer can cancel itself from its own action, because Tick has already put it back in
// the queue by then. An action already taken out to run is not stopped.
void TimerScheduler::RemoveTimer(std::uint32_t id) {
  std::lock_guard<std::mutex> lock(queueLock);
  queue().Remove(id);
}

void TimerScheduler::Tick() {
  // Read once, so the loop has a fixed limit even if actions take long. With an interval of 100, a
  // due time of 101 and a tick of 350, the timer fires for 101, 201 and 301 and then waits for
  // 401.
  tick = Now();
  for (;;) {
    std::shared_ptr<AbsTimerData> due;
    {
      std::lock_guard<std::mutex> lock(queueLock);
      if (queue().Count() == 0 || tick < queue().PeekPriority()) return;
      due = queue().Dequeue();
      // Put back before the action runs, so a throwing action does not end the repetition.
      if (due->interval > 0) {
        due->nextTick += static_cast<std::uint64_t>(due->interval);
        queue().Enqueue(due->timerId, due, due->nextTick);
      }
    }
    try {
      // Runs without the lock: std::mutex is not recursive, so an action that adds or removes a
      // timer would otherwise deadlock. The shared pointer keeps the record alive meanwhile.
      due->DoAction();
    } catch (const std::exception& error) {
      // The queue is already consistent; the remaining due timers run at the next tick.
      engine::logError(
          engine::str("TimerScheduler: timer ", due->timerId, " failed: ", error.what()));
      return;
    }
  }
}

void TimerScheduler::Reset() {
  tick = Now();
  std::lock_guard<std::mutex> lock(queueLock);
  // New timers reuse the old numbers, so an id kept from before a Reset may name a different
  // timer.
  nextTimerId = 0;
  queue().Clear();
}

std::size_t TimerScheduler::Count() {
  std::lock_guard<std::mutex> lock(queueLock);
  return static_cast<std::size_t>(queue().Count());
}
