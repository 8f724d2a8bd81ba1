#include "engine/app/windowed/WindowedPresenter.h"

#include <GL/glew.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/windowed/DrawListRenderer.h"
#include "engine/app/windowed/Fonts.h"
#include "engine/app/windowed/GlRenderer.h"
#include "engine/app/windowed/Screenshot.h"
#include "engine/app/windowed/SdlGamepads.h"
#include "engine/app/windowed/SdlKeys.h"
#include "engine/app/windowed/SdlMixerBackend.h"
#include "engine/app/windowed/UiPainter.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/web/WebGlRendererName.h"
#endif
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowLifecycle.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LookArea.h"
#include "engine/ui/UiElements.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr int kMultisamples = 4;
constexpr float kLongestFrame = 0.25f;
constexpr const char* kRenderScaleKey = "RenderScalePercent";
constexpr int kMostShadingThreads = 32;  // llvmpipe's own limit
#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;  // WebGL 2 is OpenGL ES 3.0; a tab's frame must never block
#else
constexpr bool kInBrowser = false;
#endif

bool CreateContext(SDL_Window* window, bool gles, SDL_GLContext& context) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
}

// A software rasterizer (llvmpipe) shades on one thread per core the process may use, and the
// game's own thread takes turns with them: while it runs, a core's share of the frame waits.
// Twice as many shading threads keep every core busy (on two cores the frames came a quarter
// faster, bench/RESULTS.md; on fifteen no change). Read once, when the driver starts; a player's
// own setting stands. Graphics chips ignore it.
void SpreadSoftwareShading() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof(usable), &usable) != 0) return;
    int threads = std::min(2 * CPU_COUNT(&usable), kMostShadingThreads);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
#endif
}

}  // namespace

WindowedPresenter::WindowedPresenter(Application& application)
    : application_(application), escaped_(kInBrowser) {
    if (!OpenWindow()) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    Fonts::Load(*io.Fonts, Resources::root());
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    // ImGui's windows go through the UI's own draw list renderer, which honours vertex offsets.
    io.BackendRendererName = "DrawListRenderer";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    renderer_ = std::make_unique<GlRenderer>(gles_);
    drawLists_ = std::make_unique<DrawListRenderer>(gles_);
    if (!renderer_->ok() || !drawLists_->ok()) {
        error_ = renderer_->ok() ? drawLists_->error() : renderer_->error();
        return;
    }
    Fonts::Upload(*io.Fonts, renderer_->resources());
    painter_ = std::make_unique<UiPainter>(renderer_->resources(), *drawLists_);
    keepAwake_ = Platform::screen().keepAwakeChanged.Add([](bool awake) {
        if (awake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    });
    gamepads_ = std::make_unique<SdlGamepads>();
    if (std::unique_ptr<SdlMixerBackend> audio = SdlMixerBackend::Open())
        Audio::SetBackend(std::move(audio));
    UpdateScreenSize();
}

// One window with its GL context: desktop GL first, then OpenGL ES 3.0 (a phone, a browser, or a
// driver without desktop GL). False, with nothing left open, when neither can be made.
bool WindowedPresenter::OpenWindowWithContext() {
    const ApplicationOptions& options = application_.options();
    int width = options.windowWidth > 0 ? options.windowWidth : kDefaultWidth;
    int height = options.windowHeight > 0 ? options.windowHeight : kDefaultHeight;
    window_ = SDL_CreateWindow("Doorkeeper", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return false;
    }
    gles_ = kInBrowser;  // a browser has only OpenGL ES (WebGL 2)
    if (CreateContext(window_, gles_, context_)) return true;
    gles_ = true;
    if (CreateContext(window_, true, context_)) return true;
    error_ = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

bool WindowedPresenter::RendersInSoftware() {
    SDL_GL_MakeCurrent(window_, context_);
#ifdef __EMSCRIPTEN__
    std::string renderer = WebGlRendererName();
#else
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name != nullptr ? name : "";
#endif
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (renderer.find(software) != std::string::npos) return true;
    }
    return false;
}

bool WindowedPresenter::OpenWindow() {
    SpreadSoftwareShading();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "0");
    // Smooth edges where the GL offers 4× multisampling on a graphics chip; without it, and on
    // a software renderer (where 4 samples double the frame time), a plain window.
    for (int samples : {kMultisamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        if (!OpenWindowWithContext()) {
            if (samples > 0)
                Log::Info("Window: no {}x multisampling ({})", samples, SDL_GetError());
            continue;
        }
        if (samples == 0 || !RendersInSoftware()) break;
        Log::Info("Window: software rendering, no multisampling");
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
    }
    if (window_ == nullptr) return false;
    SDL_GL_MakeCurrent(window_, context_);
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    // Debian's GLEW is GLX-only: without X (EGL) it reports 4 although the functions loaded.
    if (glew != GLEW_OK && glew != 4) {
        error_ = reinterpret_cast<const char*>(glewGetErrorString(glew));
        return false;
    }
    glGetError();  // glewInit may leave an error behind
    SDL_GL_SetSwapInterval(1);
    Log::Info("Window: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    multisampled_ = samples > 1;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    Log::Info("Window: {}x{} pixels, {} samples a pixel", width, height,
              std::max<GLint>(samples, 1));
    return true;
}

WindowedPresenter::~WindowedPresenter() {
    if (keepAwake_) Platform::screen().keepAwakeChanged.Remove(keepAwake_);
    Audio::SetBackend(nullptr);
    gamepads_.reset();
    painter_.reset();
    drawLists_.reset();
    renderer_.reset();
    if (imgui_) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (locked_) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// [SECTION] events

bool WindowedPresenter::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    // Out of focus the game holds still; a timed run (--seconds) keeps going so that it ends.
    // In a browser the page's frame callback holds it instead (see paused()).
    while (!kInBrowser && paused_ && !quit_ && application_.options().seconds <= 0.0) {
        if (SDL_WaitEventTimeout(&event, 100)) Handle(event);
    }
    UpdatePointerLock();
    return !quit_;
}

void WindowedPresenter::Handle(const SDL_Event& event) {
    if (debugOverlay_) ImGui_ImplSDL2_ProcessEvent(&event);
    if (gamepads_ && gamepads_->Handle(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come on their own
            Vector2 position = ToPixels(event.motion.x, event.motion.y);
            Input::SetMousePosition(position);
            if (locked_) {
                // Window points, so the look speed does not change with the pixel density.
                if (!skipMotion_)
                    Input::AddMouseMotion({static_cast<float>(event.motion.xrel),
                                           static_cast<float>(-event.motion.yrel)});
                skipMotion_ = false;
            } else {
                EventSystem::current().PointerMove(position);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        default:
            break;
    }
}

void WindowedPresenter::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

// The desktop window losing focus counts as the app going to the background: the game pauses,
// as it would on a phone, and picks up where it was when the focus returns.
void WindowedPresenter::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    auto* lifecycle = dynamic_cast<WindowLifecycle*>(&Platform::application());
    if (lifecycle != nullptr) {
        if (focused) {
            lifecycle->WindowShown();
            lifecycle->WindowFocusGained();
        } else {
            lifecycle->WindowFocusLost();
            lifecycle->WindowHidden();
        }
    }
    bool paused = lifecycle != nullptr ? lifecycle->paused() : !focused;
    if (paused != paused_) {
        paused_ = paused;
        resumed_ = resumed_ || !paused;
        AudioSystem::Current().SetPaused(paused);
    }
    skipMotion_ = true;
}

void WindowedPresenter::HandleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat != 0) return;
    bool down = event.type == SDL_KEYDOWN;
    if (down && event.keysym.scancode == SDL_SCANCODE_F11) {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        Screen::SetFullScreen(!full);
        UpdateScreenSize();
        return;
    }
    if (down && event.keysym.scancode == SDL_SCANCODE_F3) {
        debugOverlay_ = !debugOverlay_;
        return;
    }
    // Escape frees a held pointer; elsewhere (a menu, the key-binding page) it is just a key.
    if (down && event.keysym.scancode == SDL_SCANCODE_ESCAPE && locked_) escaped_ = true;
    if (debugOverlay_ && ImGui::GetIO().WantCaptureKeyboard) return;
    Input::SetKey(KeyFromScancode(event.keysym.scancode), down);
}

void WindowedPresenter::HandleMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    KeyCode key = event.button == SDL_BUTTON_LEFT     ? KeyCode::Mouse0
                  : event.button == SDL_BUTTON_RIGHT  ? KeyCode::Mouse1
                  : event.button == SDL_BUTTON_MIDDLE ? KeyCode::Mouse2
                                                      : KeyCode::None;
    if (debugOverlay_ && ImGui::GetIO().WantCaptureMouse) return;
    Input::SetKey(key, down);
    if (event.button != SDL_BUTTON_LEFT || locked_) return;
    Vector2 position = ToPixels(event.x, event.y);
    EventSystem& events = EventSystem::current();
    if (down) {
        // A click on the view, not on a control over it, takes the pointer back for looking and
        // presses nothing: held, the pointer would never bring the release.
        if (escaped_ && LookArea::IsUnder(position)) {
            escaped_ = false;
            return;
        }
        events.PointerDown(position);
    } else {
        events.PointerUp(position);
    }
}

int WindowedPresenter::FingerPointer(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    int id = 0;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [id](const auto& entry) { return entry.second == id; }))
            ++id;
        fingers_[finger] = id;
    }
    if (release) fingers_.erase(finger);
    return id;
}

void WindowedPresenter::HandleFinger(const SDL_TouchFingerEvent& event) {
    Vector2 position{event.x * static_cast<float>(width_),
                     (1.0f - event.y) * static_cast<float>(height_)};
    EventSystem& events = EventSystem::current();
    int id = FingerPointer(event.fingerId, event.type == SDL_FINGERUP);
    if (event.type == SDL_FINGERDOWN) {
        events.PointerDown(position, id);
    } else if (event.type == SDL_FINGERMOTION) {
        events.PointerMove(position, id);
    } else {
        events.PointerUp(position, id);
    }
}

Vector2 WindowedPresenter::ToPixels(int x, int y) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    float sx = static_cast<float>(width_) / static_cast<float>(std::max(windowWidth, 1));
    float sy = static_cast<float>(height_) / static_cast<float>(std::max(windowHeight, 1));
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(height_) - (static_cast<float>(y) + 0.5f) * sy};
}

void WindowedPresenter::UpdateScreenSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
    Screen::SetSize(width_, height_);
    int windowWidth = 1;
    SDL_GetWindowSize(window_, &windowWidth, nullptr);
    Screen::SetDpi(96.0f * static_cast<float>(width_) /
                   static_cast<float>(std::max(windowWidth, 1)));
}

void WindowedPresenter::UpdatePointerLock() {
    if (kInBrowser && pointerLock_.Released(locked_)) escaped_ = true;
    bool wanted = focused_ && !escaped_ && !debugOverlay_ && Cursor::MayHold();
    if (wanted == locked_) return;
    if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0 && wanted) return;
    locked_ = wanted;
    skipMotion_ = true;
}

// [SECTION] frames

float WindowedPresenter::FrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    float delta =
        static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    if (resumed_) {
        resumed_ = false;
        return Application::kHeadlessFrame;
    }
    return std::clamp(delta, 0.0f, kLongestFrame);
}

void WindowedPresenter::Present(bool lastFrame) {
    World& world = application_.world();
    world.Render();
    ImGui_ImplSDL2_NewFrame();
    // A coarse or virtual clock (a browser's) can give two frames one time; ImGui needs a step.
    ImGui::GetIO().DeltaTime = std::max(ImGui::GetIO().DeltaTime, 1e-6f);
    ImGui::NewFrame();
    RenderSystem& system = RenderSystem::Current();
    auto worldUi = [&](const Camera& camera, const glm::mat4& viewProjection) {
        painter_->DrawWorld(system, camera, viewProjection);
    };
    float scale = SceneScale();
    if (UiElements::ScreenCovered())
        renderer_->RenderNoView(width_, height_);
    else
        renderer_->Render(system, width_, height_, worldUi, scale);
    glViewport(0, 0, width_, height_);
    painter_->DrawScreen(width_, height_);
    if (debugOverlay_) DrawDebugOverlay();
    ImGui::Render();
    drawLists_->Draw(*ImGui::GetDrawData());
    drawLists_->ResetCounters();
    const std::string& screenshot = application_.options().screenshotPath;
    if (lastFrame && !screenshot.empty()) WriteScreenshot(screenshot, width_, height_);
    SDL_GL_SwapWindow(window_);
    renderer_->RenderAhead(system, worldUi);
}

// The setting "RenderScalePercent" (70 to 100, `--pref RenderScalePercent=80`) fixes the 3D
// view's resolution; without it (or at 0) the scale follows the measured frame time. A scaled
// view is stretched onto the screen by a blit, which GL refuses into a multisampled screen: there
// the view keeps the screen's resolution.
float WindowedPresenter::SceneScale() {
    if (!sceneScale_) {
        int percent = Prefs::GetInt(kRenderScaleKey, 0);
        std::optional<float> fixed;
        if (percent > 0) fixed = static_cast<float>(percent) / 100.0f;
        if (multisampled_) fixed = 1.0f;
        sceneScale_ = std::make_unique<RenderScale>(fixed);
    }
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0)
        sceneScale_->Observe(static_cast<float>(now - lastPresent_) /
                             static_cast<float>(SDL_GetPerformanceFrequency()));
    lastPresent_ = now;
    float scale = sceneScale_->scale();
    if (scale != loggedScale_) Log::Info("Render scale {:.0f} %", scale * 100.0f);
    loggedScale_ = scale;
    return scale;
}

void WindowedPresenter::DrawDebugOverlay() {
    const FrameStats& stats = application_.stats();
    ImGui::SetNextWindowPos({12, 12}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::Text("%lld frames, mean %.2f ms, p50 %.2f ms, p99 %.2f ms",
                static_cast<long long>(stats.frames()), stats.Mean(), stats.Percentile(0.5),
                stats.Percentile(0.99));
    ImGui::Text("%d draw calls (3D), %d x %d pixels, %s", renderer_->drawCalls(), width_, height_,
                gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
    RenderSystem& system = RenderSystem::Current();
    ImGui::Text("%zu renderers, %zu particle systems, %zu cameras", system.renderers.size(),
                system.particleSystems.size(), system.cameras.size());
    ImGui::End();
}

}  // namespace engine
