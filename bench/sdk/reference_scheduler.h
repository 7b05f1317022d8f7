// The reference the scheduler is measured against: the same records, heap, lock and tick, on a
// queue that finds a timer to remove by searching the heap slot by slot.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "sdk/keyed_priority_queue.h"
#include "sdk/timer_data.h"

class ReferenceScheduler {
 public:
  std::uint32_t add(std::uint32_t start, std::int32_t interval, std::function<void()> handler,
                    std::uint64_t now) {
    auto record = std::make_shared<TimerData<>>(std::move(handler));
    record->interval = interval;
    record->nextTick = start + now + 1;
    std::lock_guard<std::mutex> lock(lock_);
    record->timerId = ++nextId_;
    queue_.Enqueue(record->timerId, record, record->nextTick);
    return record->timerId;
  }

  void remove(std::uint32_t id) {
    std::lock_guard<std::mutex> lock(lock_);
    queue_.Remove(id);
  }

  void tick(std::uint64_t now) {
    for (;;) {
      std::shared_ptr<AbsTimerData> due;
      {
        std::lock_guard<std::mutex> lock(lock_);
        if (queue_.Count() == 0 || now < queue_.PeekPriority()) return;
        due = queue_.Dequeue();
        if (due->interval > 0) {
          due->nextTick += static_cast<std::uint64_t>(due->interval);
          queue_.Enqueue(due->timerId, due, due->nextTick);
        }
      }
      due->DoAction();
    }
  }

  int count() const { return queue_.Count(); }

 private:
  KeyedPriorityQueue<std::uint32_t, std::shared_ptr<AbsTimerData>, std::uint64_t, false> queue_;
  std::uint32_t nextId_ = 0;
  std::mutex lock_;
};
