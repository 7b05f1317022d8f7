// Benchmark support: counts every heap allocation of the process, so a frame's count is exact.
// It replaces the global operator new and delete: include it in one source file of a program.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/core/engine.h"

namespace bench {

inline std::atomic<std::uint64_t> gAllocations{0};

inline void* countedAlloc(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// Steps the engine `warmUpFrames` frames, then once per iteration, and reports the heap
// allocations of a frame as "allocs/frame".
inline void stepCountingAllocations(benchmark::State& state, engine::Engine& e, int warmUpFrames) {
  e.step(warmUpFrames);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = gAllocations.load(std::memory_order_relaxed);
    e.step();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace bench

void* operator new(std::size_t size) {
  return bench::countedAlloc(size);
}
void* operator new[](std::size_t size) {
  return bench::countedAlloc(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
