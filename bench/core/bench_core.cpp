// The engine core's hot paths: a frame of many objects, by-name calls, invokes, stored writes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void update() override { angle += engine::Time::deltaTime(); }
};

struct Target : engine::Component {
  int hits = 0;
  void ApplyDamage(float) { ++hits; }
  void Tick() { ++hits; }
  static void describe(engine::Methods<Target>& m) {
    m.message("ApplyDamage", &Target::ApplyDamage);
    m.message("Tick", &Target::Tick);
  }
};

struct Idle : engine::Component {};

// One frame of 10,000 objects, 1,000 of them with a per-frame hook.
void BM_FrameTenThousandObjects(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 10000; ++i) {
    engine::GameObject* go = e.createObject("o" + std::to_string(i));
    if (i % 10 == 0) {
      go->addComponent<Spinner>();
    } else {
      go->addComponent<Idle>();
    }
  }
  e.step();
  for (auto _ : state) e.step();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameTenThousandObjects)->Unit(benchmark::kMicrosecond);

void BM_SendMessageByName(benchmark::State& state) {
  engine::Engine e;
  engine::GameObject* go = e.createObject("soldier");
  go->addComponent<Idle>();
  go->addComponent<Target>();
  go->addComponent<Idle>();
  const engine::Name method("ApplyDamage");
  for (auto _ : state) go->sendMessage(method, 10.0f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendMessageByName);

// Scheduling a thousand delayed invokes and running them out.
void BM_InvokeScheduling(benchmark::State& state) {
  engine::Engine e;
  auto* target = e.createObject("t")->addComponent<Target>();
  e.step();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) target->invoke("Tick", 0.01f * static_cast<float>(i % 10));
    e.step(12);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_InvokeScheduling)->Unit(benchmark::kMicrosecond);

// A stored write that changes the value, committed before it returns.
void BM_StoredWrite(benchmark::State& state) {
  auto path = std::filesystem::temp_directory_path() /
              ("bench-prefs-" + std::to_string(::getpid()) + ".sqlite");
  {
    engine::PrefsStore store(path);
    int v = 0;
    for (auto _ : state) store.setInt("Cash", ++v);
    state.SetItemsProcessed(state.iterations());
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}
BENCHMARK(BM_StoredWrite);

// The same value again: the store must not touch the file.
void BM_StoredWriteUnchanged(benchmark::State& state) {
  engine::PrefsStore store;
  store.setInt("soundfx", 1);
  for (auto _ : state) store.setInt("soundfx", 1);
}
BENCHMARK(BM_StoredWriteUnchanged);

}  // namespace

BENCHMARK_MAIN();
