/*
 * Gives each test its own world, captured log and fixed random seed, and moves time only through
 * Frame, in steps of kFrame.
 */
#include "tests/support/EngineTest.h"

#include "engine/core/Input.h"
#include "engine/core/Random.h"

namespace engine::testing {

EngineTest::EngineTest() : world_(std::make_unique<World>()) {
    Log::AddSink(&capture_);
    Input::Reset();
    Random::InitState(1);
}

EngineTest::~EngineTest() {
    // The world goes first, so the sink still catches what its destruction logs.
    world_.reset();
    Log::RemoveSink(&capture_);
}

void EngineTest::TearDown() {
    world_.reset();
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame();
}

void EngineTest::Advance(float seconds) {
    // The small margin keeps rounding in the summed frame times from costing an extra frame.
    double end = world_->clock().unscaledTime + seconds - 1e-6;
    while (world_->clock().unscaledTime < end)
        Frame();
}

bool EngineTest::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = world_->clock().unscaledTime + maxSeconds;
    while (!done()) {
        // Checked after `done`, so a condition met on the last frame still counts.
        if (world_->clock().unscaledTime >= end) return false;
        Frame();
    }
    return true;
}

void EngineTest::Frame() {
    Input::NewFrame();
    world_->Frame(kFrame);
}

void EngineTest::AddScene(std::string name, std::function<void()> build) {
    scenes_.push_back({std::move(name), std::move(build)});
    world_->SetBuildList(scenes_);
}

}  // namespace engine::testing
