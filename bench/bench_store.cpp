// One committed store write. Reports the median and the 99th percentile of single writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/store/SqliteStore.h"

namespace {

void BM_CommittedWrite(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("taxishift-bench-store-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    auto store = std::move(*engine::OpenDataStore(dir));
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      store->SetInt("totalcash", ++value);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
      state.counters["median_us"] = micros[micros.size() / 2];
      state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommittedWrite)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
