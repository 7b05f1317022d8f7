// The preferences store's hot paths on a real file: reads and unchanged writes, each of which
// first checks whether another connection has committed, and the reload when one has.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// The game stores about fifty keys; the benchmarks hold ten times as many.
constexpr int kStoredKeys = 500;

// A scratch folder with a store file holding kStoredKeys keys, removed at the end.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (fs::temp_directory_path() / "bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    engine::PrefsStore store(file());
    for (int i = 0; i < kStoredKeys; ++i) store.setInt("key" + std::to_string(i), i);
    store.setInt("soundfx", 1);
  }
  ~ScratchStore() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;
  fs::path file() const { return folder_ / "prefs.sqlite"; }

 private:
  fs::path folder_;
};

void BM_ReadInMemory(benchmark::State& state) {
  engine::PrefsStore store;
  store.setInt("soundfx", 1);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("soundfx"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadInMemory);

// The sound rule's read before every effect.
void BM_ReadFromFile(benchmark::State& state) {
  ScratchStore scratch;
  engine::PrefsStore store(scratch.file());
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("soundfx"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFromFile);

// The same while a second copy of the game has the file open too.
void BM_ReadFromSharedFile(benchmark::State& state) {
  ScratchStore scratch;
  engine::PrefsStore store(scratch.file());
  engine::PrefsStore other(scratch.file());
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("soundfx"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFromSharedFile);

// A flag stored every frame: no file access beyond the change check.
void BM_UnchangedWriteToFile(benchmark::State& state) {
  ScratchStore scratch;
  engine::PrefsStore store(scratch.file());
  for (auto _ : state) store.setInt("soundfx", 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnchangedWriteToFile);

// A frame at ten times the game's use: 200 reads and 20 unchanged writes.
void BM_FrameOfStoreUse(benchmark::State& state) {
  ScratchStore scratch;
  engine::PrefsStore store(scratch.file());
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) benchmark::DoNotOptimize(store.getInt("soundfx"));
    for (int i = 0; i < 20; ++i) store.setInt("soundfx", 1);
  }
  state.SetItemsProcessed(state.iterations() * 220);
}
BENCHMARK(BM_FrameOfStoreUse)->Unit(benchmark::kMicrosecond);

void BM_ChangedWrite(benchmark::State& state) {
  ScratchStore scratch;
  engine::PrefsStore store(scratch.file());
  int value = 0;
  for (auto _ : state) store.setInt("Cash", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChangedWrite);

void BM_AddInt(benchmark::State& state) {
  ScratchStore scratch;
  engine::PrefsStore store(scratch.file());
  for (auto _ : state) benchmark::DoNotOptimize(store.addInt("KillEnemies", 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddInt);

// Another copy commits, then the game reads: the read reloads every key.
void BM_ReadAfterAnotherCommit(benchmark::State& state) {
  ScratchStore scratch;
  engine::PrefsStore store(scratch.file());
  engine::PrefsStore other(scratch.file());
  int value = 0;
  for (auto _ : state) {
    other.setInt("Cash", ++value);
    benchmark::DoNotOptimize(store.getInt("Cash"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadAfterAnotherCommit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
