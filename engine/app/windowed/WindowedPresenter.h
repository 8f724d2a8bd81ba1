#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/FramePresenter.h"
#include "engine/app/web/BrowserPointerLock.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderScale.h"

namespace engine {

class DrawListRenderer;
class GlRenderer;
class SdlGamepads;
class UiPainter;

// The window side of the frame loop: turns SDL events into input state and pointer events,
// pauses the game while the window is out of focus, draws the world and the UI, and writes the
// screenshot on the last frame.
class WindowedPresenter : public FramePresenter {
public:
    explicit WindowedPresenter(Application& application);
    ~WindowedPresenter() override;
    WindowedPresenter(const WindowedPresenter&) = delete;
    WindowedPresenter& operator=(const WindowedPresenter&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool gles() const { return gles_; }
    // Out of focus or in the background; the game holds still.
    bool paused() const { return paused_ && application_.options().seconds <= 0.0; }

    bool PumpEvents() override;
    float FrameDelta() override;
    void Present(bool lastFrame) override;

private:
    bool OpenWindow();
    bool OpenWindowWithContext();
    bool RendersInSoftware();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleMouseButton(const SDL_MouseButtonEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void SetFocus(bool focused);
    void UpdateScreenSize();
    void UpdatePointerLock();
    Vector2 ToPixels(int x, int y) const;
    int FingerPointer(SDL_FingerID finger, bool release);
    void DrawDebugOverlay();
    float SceneScale();

    Application& application_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool multisampled_ = false;
    bool imgui_ = false;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<DrawListRenderer> drawLists_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<SdlGamepads> gamepads_;
    // Made on the first frame, when the settings store is open.
    std::unique_ptr<RenderScale> sceneScale_;
    uint64_t lastPresent_ = 0;
    float loggedScale_ = 0.0f;

    int width_ = 0;  // drawable pixels
    int height_ = 0;
    bool quit_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool locked_ = false;
    // Escape released the pointer until the next click on the view. A browser starts so: it
    // grants the lock only from a click.
    bool escaped_ = false;
    BrowserPointerLock pointerLock_;
    bool skipMotion_ = false;
    bool debugOverlay_ = false;
    bool resumed_ = true;
    uint64_t lastCounter_ = 0;
    std::map<SDL_FingerID, int> fingers_;
    EventToken keepAwake_;
};

}  // namespace engine
