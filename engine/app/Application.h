#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/ApplicationOptions.h"
#include "engine/app/FramePresenter.h"
#include "engine/app/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// One run of the program: the world, its log sinks and stored progress, and the frame loop
// shared by the headless and the windowed runner.
class Application {
public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    Application(ApplicationOptions options, std::vector<SceneEntry> scenes);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    // False with a message on stderr when start-up failed (an unwritable log file, …).
    bool ok() const { return ok_; }
    // Runs scene 0 until --seconds have passed, the game quits or the window closes.
    int Run(FramePresenter* presenter);
    // Run in steps, for a host that calls once a frame (the browser): Begin, then Frame until it
    // returns false, then End for the exit status.
    void Begin();
    bool Frame(FramePresenter* presenter);
    int End();
    // Ends the run after the current frame with this exit status.
    void Quit(int exitCode = 0);
    bool quitting() const { return quitRequested_; }

    World& world() { return *world_; }
    const ApplicationOptions& options() const { return options_; }
    const FrameStats& stats() const { return stats_; }

    // Called once after start-up, before the first frame (the game's own services hook in here).
    std::function<void(Application&)> onStarted;
    // Called after the last frame, before the world ends (results are printed here).
    std::function<void(Application&)> onFinished;

private:
    bool OpenLog();
    // The store in the data folder, with the --pref values written before the first scene.
    bool OpenStore();

    ApplicationOptions options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<FileSink> fileSink_;
    std::unique_ptr<StderrSink> stderrSink_;
    FrameStats stats_;
    std::chrono::steady_clock::time_point previousFrameStart_{};
    bool firstFrame_ = true;
    bool ok_ = true;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
