// What the store costs the thread that uses it: one committed write (the median, 99th
// percentile and worst of single writes), and one Flush after a scene's worth of writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.h"

namespace {

// Each benchmark opens its own SQLite store in a temporary directory named after the benchmark and
// the process id. It times single store calls with the steady clock, collects one sample per
// iteration, and turns the samples into counters once the loop ends.
class ScratchStore {
 public:
  explicit ScratchStore(const char* name)
      : dir_(std::filesystem::temp_directory_path() /
             ("taxishift-bench-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    store_ = std::move(*engine::OpenDataStore(dir_));
  }
  ~ScratchStore() {
    // Closes the store before its directory is deleted; left to member destruction, it would close
    // only after this body.
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  engine::SqliteStore& operator*() { return dynamic_cast<engine::SqliteStore&>(*store_); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::KeyValueStore> store_;
};

template <class Work>
double MicrosOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  // Index 1980 of 2000 sorted samples; with 100 samples it is 99, the last one, so this equals the
  // maximum.
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["max_us"] = micros.back();
}

void BM_CommittedWrite(benchmark::State& state) {
  ScratchStore scratch("store-write");
  engine::SqliteStore& store = *scratch;
  std::vector<double> micros;
  int value = 0;
  for (auto _ : state) {
    // The rising value makes every write differ from the one stored before.
    micros.push_back(MicrosOf([&] { store.SetInt("totalcash", ++value); }));
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_CommittedWrite)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_FlushAfterWrites(benchmark::State& state) {
  ScratchStore scratch("store-flush");
  engine::SqliteStore& store = *scratch;
  std::vector<double> micros;
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each round gives every key a new value: key0 gets 1, then 21. The pause keeps these writes
    // out of the benchmark's own time.
    for (int i = 0; i < 20; ++i) store.SetInt("key" + std::to_string(i), ++value);
    state.ResumeTiming();
    micros.push_back(MicrosOf([&] { benchmark::DoNotOptimize(store.Flush()); }));
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_FlushAfterWrites)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
