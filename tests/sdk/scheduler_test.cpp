// The timer queue and the scheduler on a hand-driven millisecond clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "sdk/keyed_priority_queue.h"
#include "sdk/timer_scheduler.h"
#include "tests/support/log_capture.h"

namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  // The scheduler is static, so its queue and ids would carry over from the test before; Reset
  // clears the queue and lets the ids start at 1 again.
  SchedulerTest() {
    TimerScheduler::SetClock([this] { return now; });
    TimerScheduler::Reset();
  }
  ~SchedulerTest() override {
    TimerScheduler::Reset();
    // The clock lambda holds this, which dies with the fixture, so it must not stay installed.
    TimerScheduler::SetClock(nullptr);
  }
  void tickAt(std::uint64_t ms) {
    now = ms;
    TimerScheduler::Tick();
  }
  std::uint64_t now = 0;
};

using Queue = KeyedPriorityQueue<int, int, std::uint64_t>;

// Drains the queue, checking that it hands values out by rising priority.
std::vector<int> drain(Queue& q) {
  std::vector<int> out;
  std::uint64_t last = 0;
  while (q.Count() > 0) {
    EXPECT_GE(q.PeekPriority(), last);
    last = q.PeekPriority();
    out.push_back(q.Dequeue());
  }
  return out;
}

TEST(KeyedPriorityQueue, RandomAddsAndRemovalsKeepTheOrder) {
  std::mt19937 rng(7);
  Queue q;
  std::vector<std::pair<std::uint64_t, int>> reference;
  for (int key = 1; key <= 2000; ++key) {
    // 2000 keys share 500 priorities, so ties are certain.
    const std::uint64_t p = rng() % 500;
    q.Enqueue(key, key, p);
    reference.emplace_back(p, key);
  }
  // Remove every third key; the index must follow every sift.
  for (int key = 3; key <= 2000; key += 3) {
    EXPECT_EQ(q.Remove(key), key);
    std::erase_if(reference, [key](const auto& r) { return r.second == key; });
  }
  EXPECT_EQ(q.Count(), static_cast<int>(reference.size()));
  std::vector<int> got = drain(q);  // checks the rising priorities
  // Values with equal priority may come out in either order, so the contents are compared as a
  // multiset.
  std::multiset<int> want;
  for (const auto& r : reference) want.insert(r.second);
  EXPECT_EQ(std::multiset<int>(got.begin(), got.end()), want);
}

TEST(KeyedPriorityQueue, EmptyQueueAnswersDefaultsAndRaisesNothing) {
  Queue q;
  int events = 0;
  q.FirstElementChanged = [&](const auto&) { ++events; };
  EXPECT_EQ(q.Dequeue(), 0);
  EXPECT_EQ(q.Peek(), 0);
  EXPECT_EQ(q.Remove(5), 0);
  EXPECT_EQ(events, 0);
}

TEST(KeyedPriorityQueue, HeadChangeIsReportedWithOldAndNewFirst) {
  Queue q;
  std::vector<std::pair<int, int>> events;
  q.FirstElementChanged = [&](const auto& e) {
    events.emplace_back(e.OldFirstElement, e.NewFirstElement);
  };
  q.Enqueue(1, 10, 50);
  q.Enqueue(2, 20, 60);  // not the head: no event
  q.Enqueue(3, 30, 40);
  q.Remove(2);  // not the head: no event
  q.Dequeue();
  // The first event has 0 as its old head because the queue was empty. Value 30 with priority 40
  // then passes 10 with 50, and taking 30 out brings 10 back, since 20 is already removed.
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{0, 10}, {10, 30}, {30, 10}}));
}

TEST(KeyedPriorityQueue, EnqueueOfAQueuedKeyReplacesIt) {
  Queue q;
  q.Enqueue(1, 10, 50);
  q.Enqueue(2, 20, 60);
  // Key 1 gets a new value and moves from 50 to 70, so it now comes after key 2 at 60 and the
  // count stays 2.
  q.Enqueue(1, 11, 70);
  EXPECT_EQ(q.Count(), 2);
  EXPECT_EQ(drain(q), (std::vector<int>{20, 11}));
}

TEST_F(SchedulerTest, OneShotIsDueAtStartPlusNowPlusOneAndFiresOnce) {
  now = 5000;
  int fired = 0;
  const std::uint32_t id = TimerScheduler::AddTimer(1000, 0, [&] { ++fired; });
  EXPECT_EQ(id, 1u);
  // 5000 + 1000 + 1 = 6001, so at 6000 the timer is still one millisecond short.
  tickAt(6000);
  EXPECT_EQ(fired, 0);
  tickAt(6001);
  EXPECT_EQ(fired, 1);
  tickAt(9000);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(TimerScheduler::Count(), 0u);
}

TEST_F(SchedulerTest, RepeatingTimerCatchesUpAfterAStall) {
  int fired = 0;
  TimerScheduler::AddTimer(0, 500, [&] { ++fired; });
  tickAt(1);  // due at 0 + 0 + 1
  EXPECT_EQ(fired, 1);
  tickAt(501);
  EXPECT_EQ(fired, 2);
  // The missed due times are 1001, 1501, 2001 and 2501. Each run moves the due time on by 500 from
  // the old one, not from the current time, so none is lost and the next is 3001.
  tickAt(2501);  // a 2-second stall: four missed periods, back to back in one tick
  EXPECT_EQ(fired, 6);
  tickAt(2600);
  EXPECT_EQ(fired, 6);
}

TEST_F(SchedulerTest, TimersDueTogetherFireInTheSameTick) {
  std::vector<int> order;
  TimerScheduler::AddTimer(100, 0, [&] { order.push_back(1); });
  TimerScheduler::AddTimer(100, 0, [&] { order.push_back(2); });
  tickAt(100);
  EXPECT_TRUE(order.empty());
  tickAt(101);
  // The order of timers with the same due time is not promised, so only their presence is checked.
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, ArgumentsAreStoredWithTheAction) {
  int a = 0;
  std::string b;
  float c = 0;
  TimerScheduler::AddTimer(
      0, 0, [&](int x, std::string y, float z) { a = x, b = y, c = z; }, 7, std::string("s"), 2.5f);
  tickAt(1);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, "s");
  EXPECT_EQ(c, 2.5f);
}

TEST_F(SchedulerTest, UnknownAndFiredIdsAreIgnored) {
  int fired = 0;
  const std::uint32_t id = TimerScheduler::AddTimer(10, 0, [&] { ++fired; });
  TimerScheduler::RemoveTimer(0);
  TimerScheduler::RemoveTimer(12345);
  EXPECT_EQ(TimerScheduler::Count(), 1u);
  tickAt(11);
  TimerScheduler::RemoveTimer(id);  // already fired
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, RemovalFromInsideACallback) {
  int other = 0, self = 0;
  std::uint32_t otherId = 0, selfId = 0;
  // Due at 1, before the other timer at 6, so in the late tick it runs first and takes the other
  // out although that one is due as well. The id is captured by reference because it is assigned
  // only on the next line.
  TimerScheduler::AddTimer(0, 0, [&] { TimerScheduler::RemoveTimer(otherId); });
  otherId = TimerScheduler::AddTimer(5, 0, [&] { ++other; });
  // A repeating timer is queued again before its action runs, so it can remove itself.
  selfId = TimerScheduler::AddTimer(0, 100, [&] {
    ++self;
    TimerScheduler::RemoveTimer(selfId);
  });
  tickAt(1000);
  EXPECT_EQ(other, 0);
  // Left in the queue, it would have run ten times by 1000: at 1, 101 and so on up to 901.
  EXPECT_EQ(self, 1);
  EXPECT_EQ(TimerScheduler::Count(), 0u);
}

TEST_F(SchedulerTest, AFailingActionEndsTheTickAndTheRestRunNext) {
  test::LogCapture logs;
  int fired = 0;
  TimerScheduler::AddTimer(0, 0, [] { throw std::runtime_error("boom"); });
  TimerScheduler::AddTimer(10, 0, [&] { ++fired; });
  tickAt(100);
  EXPECT_TRUE(logs.contains("boom"));
  // Either the second timer has run or it is still queued; the sum of 1 also shows that the failed
  // timer has left the queue.
  EXPECT_EQ(fired + static_cast<int>(TimerScheduler::Count()), 1);
  tickAt(101);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, ResetEmptiesTheQueueAndRestartsIds) {
  TimerScheduler::AddTimer(10, 0, [] {});
  TimerScheduler::AddTimer(10, 0, [] {});
  TimerScheduler::Reset();
  EXPECT_EQ(TimerScheduler::Count(), 0u);
  EXPECT_EQ(TimerScheduler::AddTimer(10, 0, [] {}), 1u);
}

TEST_F(SchedulerTest, IdsFromManyThreadsAreUnique) {
  std::vector<std::thread> threads;
  // One list per thread, created up front, so the threads share no list and need no lock here.
  std::vector<std::vector<std::uint32_t>> ids(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &ids] {
      for (int i = 0; i < 500; ++i) ids[t].push_back(TimerScheduler::AddTimer(1000, 0, [] {}));
    });
  }
  for (std::thread& t : threads) t.join();
  std::set<std::uint32_t> all;
  for (const auto& v : ids) all.insert(v.begin(), v.end());
  EXPECT_EQ(all.size(), 2000u);
  EXPECT_EQ(TimerScheduler::Count(), 2000u);
}

TEST_F(SchedulerTest, DueTimesAreSixtyFourBit) {
  now = 0xFFFFFF00ull;  // past where 32-bit milliseconds would wrap
  int fired = 0;
  TimerScheduler::AddTimer(1000, 0, [&] { ++fired; });
  // Kept in 32 bits, the due time would wrap to 745, lie below the current time and fire in this
  // tick.
  tickAt(0xFFFFFF00ull + 500);
  EXPECT_EQ(fired, 0);
  tickAt(0xFFFFFF00ull + 1001);
  EXPECT_EQ(fired, 1);
}

}  // namespace
