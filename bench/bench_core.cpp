// One frame of a busy scene: 10,000 active components with frame steps, 2,000 pending deferred
// calls and 2,000 running timed sequences. The floor to compare with is 10,000 empty virtual
// calls (BM_VirtualCallFloor).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Stepper : public engine::Component {
 public:
  int frames = 0;
  void Tick() { ++ticks; }
  int ticks = 0;
  engine::Sequence Loop() {
    for (;;) co_await engine::NextFrame{};
  }

 protected:
  void Update() override { ++frames; }
  const engine::MethodTable& Methods() const override {
    static const engine::MethodTable table = engine::MethodTable::Of<Stepper>({{"Tick", &Stepper::Tick}});
    return table;
  }
};

void BM_Frame(benchmark::State& state) {
  engine::World world;
  std::vector<Stepper*> steppers;
  for (int i = 0; i < 100; ++i) {
    engine::Object& group = world.CreateObject("group");
    for (int j = 0; j < 100; ++j) {
      engine::Object& object = world.CreateObject("stepper");
      object.SetParent(&group);
      steppers.push_back(&object.AddComponent<Stepper>());
    }
  }
  for (int i = 0; i < 2000; ++i) {
    // Repeating once a second, spread over the second: about 33 fire in each frame.
    steppers[i]->InvokeRepeating("Tick", static_cast<float>(i) / 2000.0f, 1.0f);
    steppers[i + 2000]->StartSequence(steppers[i + 2000]->Loop());
  }
  world.RunFrames(2);
  for (auto _ : state) world.Tick();
  state.counters["components"] = static_cast<double>(steppers.size());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

struct Empty {
  virtual ~Empty() = default;
  virtual void Step() {}
};
struct Derived final : Empty {
  void Step() override {}
};

void BM_VirtualCallFloor(benchmark::State& state) {
  std::vector<std::unique_ptr<Empty>> objects;
  for (int i = 0; i < 10000; ++i) objects.push_back(std::make_unique<Derived>());
  for (auto _ : state) {
    for (auto& object : objects) {
      object->Step();
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_VirtualCallFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
