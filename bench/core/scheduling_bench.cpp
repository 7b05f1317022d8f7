// The engine's bookkeeping at battle scale: routines, invokes, destroys and component lookups.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Routine;

// Seconds per item, printed beside the time of a whole iteration.
benchmark::Counter perItem(benchmark::State& state, double itemsPerIteration) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * itemsPerIteration,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A routine that waits for every frame.
struct FrameWaiter : Component {
  int resumed = 0;
  void start() override { startRoutine(loop()); }
  Routine loop() {
    for (;;) {
      ++resumed;
      co_await engine::nextFrame();
    }
  }
};

// A routine that sleeps a spread of game seconds: a few wake in each frame.
struct Sleeper : Component {
  double nap = 1.0;
  void start() override { startRoutine(loop()); }
  Routine loop() {
    for (;;) co_await engine::waitSeconds(nap);
  }
};

// A typical scene member: a per-frame hook, a long routine and a pending repeating invoke.
struct Busy : Component {
  int ticks = 0;
  void update() override { ++ticks; }
  void start() override {
    startRoutine(idle());
    invokeRepeating("Tick", 1000.0f, 1.0f);
  }
  void Tick() { ++ticks; }
  Routine idle() { co_await engine::waitSeconds(1000.0); }
  static void describe(engine::Methods<Busy>& m) { m.message("Tick", &Busy::Tick); }
};

struct Target : Component {
  int hits = 0;
  void Tick() { ++hits; }
  static void describe(engine::Methods<Target>& m) { m.message("Tick", &Target::Tick); }
};

// Every one of N routines resumes in the same frame; the figure is the whole frame.
void BM_RoutinesResumedInOneFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Engine e;
  for (int i = 0; i < count; ++i)
    e.createObject("w" + std::to_string(i))->addComponent<FrameWaiter>();
  e.step(2);
  for (auto _ : state) e.step();
  state.counters["per_routine"] = perItem(state, count);
}
BENCHMARK(BM_RoutinesResumedInOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N routines waiting on timers, about a sixtieth of them due in each frame.
void BM_RoutinesTimedWaitsFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Engine e;
  for (int i = 0; i < count; ++i) {
    auto* s = e.createObject("s" + std::to_string(i))->addComponent<Sleeper>();
    s->nap = 0.5 + static_cast<double>(i % 60) / 60.0;
  }
  e.step(2);
  for (auto _ : state) e.step();
  state.counters["routines"] = count;
}
BENCHMARK(BM_RoutinesTimedWaitsFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Schedules a batch of short invokes beside N long-pending ones and runs them in the next
// frame; the figure per invoke covers both.
void BM_InvokeWithPending(benchmark::State& state) {
  const auto pending = static_cast<int>(state.range(0));
  constexpr int kBatch = 100;
  Engine e;
  std::vector<Target*> targets;
  for (int i = 0; i < 100; ++i) targets.push_back(e.createObject("t")->addComponent<Target>());
  for (int i = 0; i < pending; ++i) {
    targets[static_cast<std::size_t>(i % 100)]->invoke("Tick", 1000.0f + static_cast<float>(i));
  }
  e.step();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) targets[static_cast<std::size_t>(i)]->invoke("Tick", 0.01f);
    e.step();
  }
  state.counters["per_invoke"] = perItem(state, kBatch);
}
BENCHMARK(BM_InvokeWithPending)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Destroys a batch of objects in a scene of N others, each with a per-frame hook, a routine
// and a pending invoke; the figure per destroy includes the frame that carries them out.
void BM_DestroyInScene(benchmark::State& state) {
  const auto population = static_cast<int>(state.range(0));
  constexpr int kBatch = 1000;
  Engine e;
  for (int i = 0; i < population; ++i)
    e.createObject("o" + std::to_string(i))->addComponent<Busy>();
  e.step();
  std::vector<GameObject*> victims;
  for (auto _ : state) {
    state.PauseTiming();
    victims.clear();
    for (int i = 0; i < kBatch; ++i) {
      GameObject* go = e.createObject("victim");
      go->addComponent<Busy>();
      victims.push_back(go);
    }
    e.step();
    state.ResumeTiming();
    for (GameObject* go : victims) e.destroy(go);
    e.step();
  }
  state.counters["per_destroy"] = perItem(state, kBatch);
}
BENCHMARK(BM_DestroyInScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct PartA : Component {};
struct PartB : Component {};
struct PartC : Component {};
struct PartD : Component {};
struct Weapon : Component {
  int rounds = 0;
};
struct Rifle : Weapon {};
struct Missing : Component {};

// A soldier-like object: the wanted component sits behind four others.
GameObject* soldier(Engine& e) {
  GameObject* go = e.createObject("soldier");
  go->addComponent<PartA>();
  go->addComponent<PartB>();
  go->addComponent<PartC>();
  go->addComponent<PartD>();
  go->addComponent<Rifle>();
  return go;
}

void BM_GetComponentExact(benchmark::State& state) {
  Engine e;
  GameObject* go = soldier(e);
  for (auto _ : state) benchmark::DoNotOptimize(go->getComponent<Rifle>());
  state.counters["per_lookup"] = perItem(state, 1);
}
BENCHMARK(BM_GetComponentExact);

void BM_GetComponentBase(benchmark::State& state) {
  Engine e;
  GameObject* go = soldier(e);
  for (auto _ : state) benchmark::DoNotOptimize(go->getComponent<Weapon>());
  state.counters["per_lookup"] = perItem(state, 1);
}
BENCHMARK(BM_GetComponentBase);

void BM_GetComponentMissing(benchmark::State& state) {
  Engine e;
  GameObject* go = soldier(e);
  for (auto _ : state) benchmark::DoNotOptimize(go->getComponent<Missing>());
  state.counters["per_lookup"] = perItem(state, 1);
}
BENCHMARK(BM_GetComponentMissing);

void BM_RefGet(benchmark::State& state) {
  Engine e;
  engine::Ref<Weapon> ref(soldier(e)->getComponent<Rifle>());
  for (auto _ : state) benchmark::DoNotOptimize(ref.get());
  state.counters["per_lookup"] = perItem(state, 1);
}
BENCHMARK(BM_RefGet);

}  // namespace
