#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::testing {

// A fresh world per test, run on the headless runner's virtual clock: 60 frames a second,
// nothing read from a real clock, so every run sees the same callbacks.
class EngineTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineTest();
    ~EngineTest() override;
    // Ends the world while the derived fixture's members still live.
    void TearDown() override;

    // Runs whole frames (input fed since the last frame becomes this frame's).
    void Step(int frames = 1);
    void Frame();
    // Runs frames until `seconds` of unscaled time have passed.
    void Advance(float seconds);
    // Runs frames until `done` holds or `maxSeconds` pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);

    // A scene of the build list, made from a builder function.
    void AddScene(std::string name, std::function<void()> build);
    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent);
    }

    World& world() { return *world_; }
    const CaptureSink& log() const { return capture_; }

private:
    std::unique_ptr<World> world_;
    CaptureSink capture_;
    std::vector<SceneEntry> scenes_;
};

// A component that writes the name of each lifecycle callback it gets into a shared list.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string name = {})
        : label(std::move(name)), journal_(journal) {}
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* callback) {
        if (journal_ != nullptr)
            journal_->push_back(label.empty() ? callback : label + "." + callback);
    }
    std::vector<std::string>* journal_;
};

}  // namespace engine::testing
