/*
 * Drives the windowed presenter with synthetic SDL events and checks what reaches the game: key
 * and mouse state, UI clicks, touch pointers and pause callbacks. A test pushes events onto SDL's
 * queue, then RunFrame pumps them through the presenter and advances the world by one frame. Input
 * and Cursor hold static state, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/windowed/WindowedPresenter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempPath.h"

namespace engine {
namespace {

// Writes both kinds of callback into one list, so a test can check how pause and focus calls
// interleave and not just that they came.
class PauseRecorder : public Behaviour {
public:
    explicit PauseRecorder(std::vector<std::string>* seen) : seen_(seen) {}
    void OnApplicationPause(bool paused) override { seen_->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen_->push_back(focused ? "focus" : "blur"); }

private:
    std::vector<std::string>* seen_;
};

// A window on the offscreen video driver, fed with synthetic SDL events.
class WindowedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment, so a run can choose
        // another one from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder = engine::testing::UniqueTempPath("doorkeeper-windowed-input");
        std::filesystem::remove_all(folder);
        ApplicationOptions options;
        options.seconds = 100;  // a timed run never waits for the focus to return
        options.dataDir = (folder / "data").string();
        application = std::make_unique<Application>(options, std::vector<SceneEntry>{});
        // The presenter is built on a reference to the application, so the application has to
        // exist first.
        presenter = std::make_unique<WindowedPresenter>(*application);
        ASSERT_TRUE(presenter->ok()) << presenter->error();
        Cursor::setLockState(CursorLockMode::None);
        Input::Reset();
    }
    void TearDown() override {
        // Reverse order of SetUp: the presenter goes while the application it was given is still
        // alive.
        presenter.reset();
        application.reset();
        Cursor::Reset();
        std::filesystem::remove_all(folder);
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // number on error.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    // One frame in a fixed order: events are collected, NewFrame makes them this frame's input,
    // and then the world's behaviours and UI see it. The step is a fixed 1/60 s, so results don't
    // depend on the machine's speed.
    void RunFrame() {
        ASSERT_TRUE(presenter->PumpEvents());
        Input::NewFrame();
        application->world().Frame(1.0f / 60.0f);
    }
    // SDL_Event is a union; press and release both use its button member, so one helper serves
    // either type.
    SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    std::filesystem::path folder;
    std::unique_ptr<Application> application;
    std::unique_ptr<WindowedPresenter> presenter;
};

TEST_F(WindowedInputTest, KeysFeedTheInputStateAndClicksPressTheUi) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    auto* rect = GameObject::Create("Button", &root->transform())->AddComponent<RectTransform>();
    rect->Place({0, 0}, {100, 100}, {80, 80});
    rect->gameObject().AddComponent<Image>();
    int clicks = 0;
    auto* button = rect->gameObject().AddComponent<Button>();
    button->onClick.Add([&] { ++clicks; });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    Push(key);
    RunFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);

    // Window coordinates count from the top; the button sits 100–180 px from the bottom.
    int height = Screen::height();
    // The middle of the button is 140 px from the bottom, so in a window 720 px high this is y =
    // 580 from the top.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 140, height - 140));
    RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(button->isPressed());
    // The release needs a frame of its own: press and release are checked as separate per-frame
    // states, and the click is counted once both have been seen.
    Push(Mouse(SDL_MOUSEBUTTONUP, 140, height - 140));
    RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowedInputTest, FingersBecomePointersOfTheirOwn) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, measured from the top left. A y of
    // 0.9 is therefore 0.1 of the height from the bottom, which is what the pointer event must
    // report.
    finger.tfinger.x = 0.1f;
    finger.tfinger.y = 0.9f;
    Push(finger);
    RunFrame();
    // The finger's own id is 77, yet it appears as pointer 0: ids are mapped to small pointer
    // numbers.
    EXPECT_TRUE(EventSystem::current().IsPointerDown(0));
    const PointerEventData* event = EventSystem::current().LastEvent(0);
    ASSERT_NE(event, nullptr);
    EXPECT_NEAR(event->position.x, 0.1f * Screen::width(), 1.0f);
    EXPECT_NEAR(event->position.y, 0.1f * Screen::height(), 1.0f);
    // The same event is sent again with only its type changed, so id 77 still matches the finger
    // that went down.
    finger.type = SDL_FINGERUP;
    Push(finger);
    RunFrame();
    EXPECT_FALSE(EventSystem::current().IsPointerDown(0));
}

TEST_F(WindowedInputTest, LosingTheFocusPausesTheGameUntilItReturns) {
    std::vector<std::string> seen;
    GameObject::Create("Listener")->AddComponent<PauseRecorder>(&seen);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(window);
    RunFrame();
    window.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(window);
    RunFrame();
    // The order is mirrored: focus goes before the pause on the way out, and the resume comes
    // before the focus on the way back.
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
}  // namespace engine
