// The browser's form of RunWindowed: a tab must hand control back to the browser after every
// frame, so the page's frame callback (requestAnimationFrame) drives the frames. The loop is
// entered with simulate_infinite_loop: main never returns while the game runs, so what main owns
// stays alive; what the loop owns lives on the heap.
#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "engine/app/windowed/WindowedPresenter.h"
#include "engine/app/windowed/WindowedRunner.h"

namespace engine {

namespace {

struct BrowserRun {
    Application& application;
    std::unique_ptr<WindowedPresenter> presenter;
};

void Finish(BrowserRun* run) {
    emscripten_cancel_main_loop();
    int status = run->application.End();
    delete run;  // closes the window before the page hears of the end
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        status);
}

void Step(void* state) {
    auto* run = static_cast<BrowserRun*>(state);
    // A paused game holds still: only events pass, until one resumes it.
    if (run->presenter->paused()) {
        if (!run->presenter->PumpEvents()) Finish(run);
        return;
    }
    if (!run->application.Frame(run->presenter.get())) Finish(run);
}

}  // namespace

int RunWindowed(Application& application) {
    auto presenter = std::make_unique<WindowedPresenter>(application);
    if (!presenter->ok()) {
        std::fprintf(stderr, "doorkeeper: cannot open a window: %s\n", presenter->error().c_str());
        return 1;
    }
    application.Begin();
    auto* run = new BrowserRun{application, std::move(presenter)};
    emscripten_set_main_loop_arg(&Step, run, 0, 1);
    return 0;  // not reached: the browser owns the loop from here
}

}  // namespace engine
