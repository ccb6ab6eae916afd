// What the platform services cost the frame: queuing an analytics event, and handing work to
// the main thread and draining it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/services/analytics/AnalyticsClient.h"
#include "engine/services/common/MainThreadQueue.h"

namespace {

void BM_AnalyticsLogEvent(benchmark::State& state) {
  const auto file =
      std::filesystem::temp_directory_path() / ("taxishift-bench-" + std::to_string(::getpid()) + ".jsonl");
  {
    engine::AnalyticsClient client(file);
    for (auto _ : state) client.LogEvent("level_start", engine::AnalyticsClient::kParameterLevel, "Level_3");
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_AnalyticsLogEvent);

void BM_MainThreadQueuePostAndDrain(benchmark::State& state) {
  engine::MainThreadQueue queue;
  int ran = 0;
  double now = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) queue.Post([&ran] { ++ran; });
    queue.Drain(now += 1.0 / 60.0);
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MainThreadQueuePostAndDrain)->Arg(1)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
