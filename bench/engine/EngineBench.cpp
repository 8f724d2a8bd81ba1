// Frame costs of the engine's own work, in steady state after warm-up frames. Each benchmark's
// label states its targets in the form scripts/bench checks ("target: time<=0.5ms, ...").
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 10;

class EmptyBehaviour : public engine::Behaviour {
public:
    void Update() override {}
};

// Runs the timed frames and reports the heap allocations per frame among them.
void RunFrames(benchmark::State& state, engine::World& world) {
    for (int i = 0; i < kWarmUpFrames; ++i)
        world.Frame(kFrame);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        world.Frame(kFrame);
    uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_Update10k(benchmark::State& state) {
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject::Create("behaviour")->AddComponent<EmptyBehaviour>();
    }
    RunFrames(state, *world);
    state.SetLabel("target: time<=0.5ms, allocs_per_frame<=0");
}
BENCHMARK(BM_Update10k)->Unit(benchmark::kMicrosecond);

void BM_Tweens1k(benchmark::State& state) {
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* object = engine::GameObject::Create("tweened");
        engine::Tween::Move(object->transform(), {1.0f, 2.0f, 3.0f}, 1000.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state, *world);
    state.SetLabel("target: time<=0.1ms, allocs_per_frame<=0");
}
BENCHMARK(BM_Tweens1k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
