// What the inspection tools cost per frame in the game scene (headless: logic, physics and ray
// casts, no drawing): each benchmark takes the scene to a visitor at the counter, measures a
// stretch of frames with empty hands as its baseline, then times frames with one tool at work
// on the visitor. Counters: heap allocations per frame with the tool, and what the tool adds
// to the baseline in allocations and in microseconds per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "bench/engine/AllocationCounter.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/MainMenu.h"
#include "game/tools/TemperatureGun.h"
#include "game/visitors/Visitor.h"
#include "scenes/game/GameScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBaselineFrames = 600;
constexpr int kSettleFrames = 120;
// The visitor's arrival (its greeting, its look at the player) is over by then.
constexpr int kArrivalFrames = 600;

class Game {
public:
    Game() : world_(std::make_unique<engine::World>()) {
        engine::Random::InitState(1);
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("isTutorial", 0);
        engine::Resources::SetRoot(DOORKEEPER_SOURCE_ASSETS);
        world_->SetBuildList(GameBuildList());
    }

    void Frame() {
        engine::Input::NewFrame();
        world_->Frame(kFrame);
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Through the menu into the game, until the first visitor stands at the counter.
    bool ToTheCounter() {
        world_->LoadScene(0);
        if (!RunUntil([] { return engine::World::Current().FindObjectOfType<MainMenu>(); }, 10))
            return false;
        for (int i = 0; i < kSettleFrames; ++i)  // the menu starts before it takes a press
            Frame();
        engine::World::Current().FindObjectOfType<MainMenu>()->PlayButton();
        return RunUntil(
            [] {
                GameManager* game = GameManager::instance.get();
                return game != nullptr && game->currentVisitor &&
                       game->currentVisitor->visitorState == VisitorState::Checking;
            },
            30);
    }

    static Grabbable* Tool(const std::string& name) {
        for (Grabbable* item : engine::World::Current().FindObjectsOfType<Grabbable>())
            if (item->gameObject().name == name) return item;
        return nullptr;
    }

private:
    std::unique_ptr<engine::World> world_;
};

struct Stretch {
    double allocationsPerFrame;
    double millisecondsPerFrame;
};

Stretch Measure(Game& game, int frames) {
    uint64_t before = bench::AllocationCount();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        game.Frame();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return {static_cast<double>(bench::AllocationCount() - before) / frames,
            spent.count() / frames};
}

// The baseline with empty hands, then `toolName` taken and `atWork` done to it, then the timed
// frames.
void RunWithTool(benchmark::State& state, const char* toolName,
                 const std::function<void(Grabbable&)>& atWork) {
    Game game;
    bool atCounter = game.ToTheCounter();
    if (!atCounter) {
        state.SkipWithError("no visitor came to the counter");
        return;
    }
    for (int i = 0; i < kArrivalFrames; ++i)
        game.Frame();
    Stretch baseline = Measure(game, kBaselineFrames);
    if (toolName != nullptr) {
        Grabbable* tool = Game::Tool(toolName);
        PlayerInteraction* hands = GameManager::instance->playerInteraction.get();
        if (tool == nullptr || hands == nullptr) {
            state.SkipWithError("no such tool");
            return;
        }
        hands->TryGrab(*tool);
        if (!game.RunUntil([tool] { return tool->grabbed; }, 3)) {
            state.SkipWithError("the tool did not come into the hand");
            return;
        }
        atWork(*tool);
    }
    for (int i = 0; i < kSettleFrames; ++i)
        game.Frame();
    uint64_t before = bench::AllocationCount();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        game.Frame();
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    double frames = static_cast<double>(state.iterations());
    double allocations = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["allocs_per_frame"] = allocations;
    state.counters["extra_allocs_per_frame"] = allocations - baseline.allocationsPerFrame;
    state.counters["extra_us"] = spent.count() / frames - baseline.millisecondsPerFrame * 1000.0;
    // No allocation per frame: fewer than one every 20 frames (a log line a second is fine).
    if (toolName != nullptr) state.SetLabel("target: extra_allocs_per_frame<=0.05");
}

void BM_CounterEmptyHands(benchmark::State& state) {
    RunWithTool(state, nullptr, {});
}
BENCHMARK(BM_CounterEmptyHands)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ScannerHeld(benchmark::State& state) {
    RunWithTool(state, "Scanner", [](Grabbable&) {});
}
BENCHMARK(BM_ScannerHeld)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_XRayTabletHeld(benchmark::State& state) {
    RunWithTool(state, "XRayTablet", [](Grabbable&) {});
}
BENCHMARK(BM_XRayTabletHeld)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BreathAnalyzerAimed(benchmark::State& state) {
    RunWithTool(state, "BreathAnalyzer", [](Grabbable&) {});
}
BENCHMARK(BM_BreathAnalyzerAimed)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TemperatureGunOn(benchmark::State& state) {
    RunWithTool(state, "TemperatureGun",
                [](Grabbable& gun) { static_cast<TemperatureGun&>(gun).Use(); });
}
BENCHMARK(BM_TemperatureGunOn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
