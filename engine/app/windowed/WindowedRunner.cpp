/*
 * Keeps the presenter alive for the whole of the application's run, and ends with status 1 before
 * that run starts when the window fails.
 */
#include "engine/app/windowed/WindowedRunner.h"

#include <cstdio>

#include "engine/app/windowed/WindowedPresenter.h"

namespace engine {

int RunWindowed(Application& application) {
    WindowedPresenter presenter(application);
    if (!presenter.ok()) {
        std::fprintf(stderr, "doorkeeper: cannot open a window: %s\n", presenter.error().c_str());
        return 1;
    }
    return application.Run(&presenter);
}

}  // namespace engine
