// The SDK timer scheduler at 10,000 timers (ten times what the game keeps) against a
// reference whose removal by id is a linear search; prints the removal speed-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/sdk/reference_scheduler.h"
#include "sdk/timer_scheduler.h"

namespace {

constexpr int kTimers = 10000;
// Removal is timed on a queue that holds 10,000 timers throughout: 1,000 more are added first.
constexpr int kRemoved = 1000;
std::uint64_t clockMs = 0;

// Due times spread over ten minutes, the same for both queues.
const std::vector<std::uint32_t>& starts() {
  static const std::vector<std::uint32_t> s = [] {
    std::mt19937 rng(11);
    std::vector<std::uint32_t> v(kTimers + kRemoved);
    for (auto& x : v) x = rng() % 600000;
    return v;
  }();
  return s;
}

// kRemoved ids out of the kTimers + kRemoved added, in an order unrelated to the due times.
std::vector<std::uint32_t> removedIds() {
  std::vector<std::uint32_t> ids(kTimers + kRemoved);
  std::iota(ids.begin(), ids.end(), 1u);
  std::shuffle(ids.begin(), ids.end(), std::mt19937(5));
  ids.resize(kRemoved);
  return ids;
}

// Times only `body`, so building and tearing down the queue stays out of the figures.
template <class F>
void timeOnly(benchmark::State& state, F&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  state.SetIterationTime(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void fillScheduler(int count = kTimers) {
  TimerScheduler::Reset();
  for (int i = 0; i < count; ++i) TimerScheduler::AddTimer(starts()[i], 0, [] {});
}

void fillReference(ReferenceScheduler& q, int count = kTimers) {
  for (int i = 0; i < count; ++i)
    q.add(
        starts()[i], 0, [] {}, clockMs);
}

void BM_Scheduler_Add(benchmark::State& state) {
  for (auto _ : state) fillScheduler();
  state.SetItemsProcessed(state.iterations() * kTimers);
}

void BM_Reference_Add(benchmark::State& state) {
  for (auto _ : state) {
    ReferenceScheduler q;
    fillReference(q);
    benchmark::DoNotOptimize(q.count());
  }
  state.SetItemsProcessed(state.iterations() * kTimers);
}

void BM_Scheduler_Fire(benchmark::State& state) {
  for (auto _ : state) {
    clockMs = 0;
    fillScheduler();
    clockMs = 700000;
    timeOnly(state, [] { TimerScheduler::Tick(); });
  }
  clockMs = 0;
  state.SetItemsProcessed(state.iterations() * kTimers);
}

void BM_Reference_Fire(benchmark::State& state) {
  for (auto _ : state) {
    ReferenceScheduler q;
    fillReference(q);
    timeOnly(state, [&] { q.tick(700000); });
  }
  state.SetItemsProcessed(state.iterations() * kTimers);
}

void BM_Scheduler_Remove(benchmark::State& state) {
  const std::vector<std::uint32_t> ids = removedIds();
  for (auto _ : state) {
    fillScheduler(kTimers + kRemoved);
    timeOnly(state, [&] {
      for (std::uint32_t id : ids) TimerScheduler::RemoveTimer(id);
    });
  }
  state.SetItemsProcessed(state.iterations() * kRemoved);
}

void BM_Reference_Remove(benchmark::State& state) {
  const std::vector<std::uint32_t> ids = removedIds();
  for (auto _ : state) {
    ReferenceScheduler q;
    fillReference(q, kTimers + kRemoved);
    timeOnly(state, [&] {
      for (std::uint32_t id : ids) q.remove(id);
    });
  }
  state.SetItemsProcessed(state.iterations() * kRemoved);
}

// The per-frame cost when nothing is due: one peek under the lock.
void BM_Scheduler_IdleTick(benchmark::State& state) {
  clockMs = 0;
  fillScheduler();
  for (auto _ : state) TimerScheduler::Tick();
}

// The queue alone, without lock or records: where the removal time goes.
template <bool Indexed>
void BM_Queue_Remove(benchmark::State& state) {
  const std::vector<std::uint32_t> ids = removedIds();
  for (auto _ : state) {
    KeyedPriorityQueue<std::uint32_t, int, std::uint64_t, Indexed> q;
    for (int i = 0; i < kTimers + kRemoved; ++i) {
      q.Enqueue(static_cast<std::uint32_t>(i + 1), i, starts()[i]);
    }
    timeOnly(state, [&] {
      for (std::uint32_t id : ids) q.Remove(id);
    });
  }
  state.SetItemsProcessed(state.iterations() * kRemoved);
}

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find('/'));  // without "/manual_time"
      times[name] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(BM_Scheduler_Add)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_Add)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scheduler_Fire)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_Fire)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scheduler_Remove)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_Remove)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scheduler_IdleTick);
BENCHMARK(BM_Queue_Remove<true>)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Queue_Remove<false>)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  TimerScheduler::SetClock([] { return clockMs; });
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* op : {"Add", "Fire", "Remove"}) {
    const std::string ours = std::string("BM_Scheduler_") + op;
    const std::string reference = std::string("BM_Reference_") + op;
    if (!reporter.times.contains(ours) || !reporter.times.contains(reference)) continue;
    std::printf("%s with %d timers: reference / scheduler = %.1fx\n", op, kTimers,
                reporter.times[reference] / reporter.times[ours]);
  }
  if (reporter.times.contains("BM_Queue_Remove<true>")) {
    std::printf("Remove, queue alone: linear / indexed = %.1fx\n",
                reporter.times["BM_Queue_Remove<false>"] / reporter.times["BM_Queue_Remove<true>"]);
  }
  benchmark::Shutdown();
  TimerScheduler::Reset();
  return 0;
}
