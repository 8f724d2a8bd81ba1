/*
 * Sets up the log, stored values, random numbers and world of one run, then steps the world frame
 * by frame until time runs out or a quit is requested. Run simply chains Begin, Frame and End, so
 * a host may call those itself in the same order. Quitting is a flag that Frame checks, which lets
 * the current frame finish.
 */
#include "engine/app/Application.h"

#include <cstdio>
#include <random>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application(ApplicationOptions options, std::vector<SceneEntry> scenes)
    : options_(std::move(options)), world_(std::make_unique<World>()) {
    current = this;
    // The store is not opened when the log fails. Construction goes on either way, so ok() must be
    // checked before running.
    ok_ = OpenLog() && OpenStore();
    if (options_.headless)
        Platform::screen().SetSize(options_.windowWidth > 0 ? options_.windowWidth : 1280,
                                   options_.windowHeight > 0 ? options_.windowHeight : 720);
    // A given seed makes the random sequence repeatable; otherwise each run draws a new one.
    Random::InitState(options_.seed ? *options_.seed : std::random_device{}());
    world_->SetBuildList(std::move(scenes));
}

Application::~Application() {
    // The world ends first, while the store, platform and log are still there for its objects to
    // use.
    world_.reset();
    Prefs::Close();
    Platform::Reset();  // worker threads end here, not at process exit
    // The log holds plain pointers to the sinks, so they are removed before the members that own
    // them are destroyed.
    if (fileSink_) Log::RemoveSink(fileSink_.get());
    if (stderrSink_) Log::RemoveSink(stderrSink_.get());
    current = nullptr;
}

Application* Application::Current() {
    return current;
}

bool Application::OpenLog() {
    if (options_.logFile.empty()) {
        stderrSink_ = std::make_unique<StderrSink>(LogLevel::Warning);
        Log::AddSink(stderrSink_.get());
        return true;
    }
    fileSink_ = std::make_unique<FileSink>(options_.logFile, true);
    if (!fileSink_->IsOpen()) {
        std::fprintf(stderr, "doorkeeper: cannot write the log file '%s'\n",
                     options_.logFile.c_str());
        fileSink_.reset();
        return false;
    }
    Log::AddSink(fileSink_.get());
    return true;
}

bool Application::OpenStore() {
    DataFolders& folders = Platform::folders();
    if (!options_.dataDir.empty()) folders.setDataDir(options_.dataDir);
    std::filesystem::path dataDir = folders.dataDir();
    std::string why;
    if (!DataFolders::Ensure(dataDir, why)) {
        std::fprintf(stderr, "doorkeeper: cannot create the data folder '%s' (%s)\n",
                     dataDir.c_str(), why.c_str());
        return false;
    }
    // The store must be open before the values from the command line are written to it.
    Prefs::Open(dataDir / KeyValueStore::kFileName);
    for (const auto& [key, value] : options_.prefs)
        Prefs::SetInt(key, value);
    // A phone may end a paused app without another word: what waits is written first.
    Platform::application().pauseChanged.Add([](bool paused) {
        if (paused) Prefs::Flush();
    });
    Platform::application().focusChanged.Add([](bool focused) {
        if (!focused) Prefs::Flush();
    });
    return true;
}

void Application::Quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

int Application::Run(FramePresenter* presenter) {
    Begin();
    while (Frame(presenter)) {
    }
    return End();
}

void Application::Begin() {
    if (onStarted) onStarted(*this);
    if (!world_->buildList().empty()) world_->LoadScene(0);
}

bool Application::Frame(FramePresenter* presenter) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    // Times run from one frame start to the next, so the first frame has nothing to measure: three
    // frames give two figures.
    if (!firstFrame_)
        stats_.Add(std::chrono::duration<double, std::milli>(start - previousFrameStart_).count());
    previousFrameStart_ = start;
    firstFrame_ = false;

    if (presenter != nullptr && !presenter->PumpEvents()) quitRequested_ = true;
    float delta = presenter != nullptr ? presenter->FrameDelta() : kHeadlessFrame;
    // A quit that came before this point skips the world's step, yet the frame is still presented
    // as the last one. A quit from inside the world's step lets that step and the store's pump
    // finish.
    if (!quitRequested_) {
        Input::NewFrame();
        world_->Frame(delta);
        Prefs::Pump();
    }
    // The small tolerance absorbs rounding: sixty steps of 1/60 s may add up to just under 1 and
    // would otherwise cost an extra frame. A limit of 0 means no limit.
    bool timeUp = options_.seconds > 0.0 && world_->clock().unscaledTime >= options_.seconds - 1e-6;
    bool last = timeUp || quitRequested_;
    if (presenter != nullptr) presenter->Present(last);
    return !last;
}

int Application::End() {
    // The world hears of the quit before onFinished runs, so results printed there include what
    // its objects did in response.
    world_->SendApplicationQuit();
    if (onFinished) onFinished(*this);
    if (options_.stats) std::printf("%s\n", stats_.Json().c_str());
    std::fflush(stdout);
    return exitCode_;
}

}  // namespace engine
