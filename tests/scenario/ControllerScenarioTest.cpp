// One level played with a game controller alone: SDL's virtual joystick stands in for the
// device, and its events reach the game through the windowed runner's controller code.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/app/Application.h"
#include "engine/app/FramePresenter.h"
#include "engine/app/windowed/SdlGamepads.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/ScriptedWebClient.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/tools/Stamp.h"
#include "game/visitors/Visitor.h"
#include "scenes/game/GameScenes.h"
#include "tests/support/TempPath.h"

using engine::Vector3;

namespace {

// The frame loop's presenter with no window: each frame the hand on the controller acts, then
// SDL's controller events are delivered.
class ControllerOnly : public engine::FramePresenter {
public:
    // Called at the start of each PumpEvents; may be left empty, in which case only the event
    // delivery runs.
    std::function<void()> hand;
    engine::SdlGamepads gamepads;

    // The order matters: the hand sets the virtual axes and buttons, the update turns them into
    // queued events, and the loop drains the queue, so a press made this frame reaches the
    // gamepads in the same frame.
    bool PumpEvents() override {
        if (hand) hand();
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            gamepads.Handle(event);
        return true;
    }
    float FrameDelta() override { return engine::Application::kHeadlessFrame; }
    void Present(bool) override {}
};

// Degrees from +z towards +x: {0,0,1} gives 0 and {1,0,0} gives 90.
float Yaw(Vector3 v) {
    return std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg;
}
// Negative is up, {0,1,0} giving -90, which matches the stick's y axis, so a pitch error can go to
// Tilt without a sign change. The vector must not have zero length.
float Pitch(Vector3 v) {
    return -std::asin(v.y / v.magnitude()) * engine::Mathf::Rad2Deg;
}

// A stick position that turns the view towards an error of `degrees`: past the dead zone
// always, faster the further off.
Sint16 Tilt(float degrees) {
    // This rest band is narrower than Aim's one degree tolerance, so the stick is still correcting
    // when Aim first reports success.
    if (std::fabs(degrees) < 0.4f) return 0;
    // An error of 10 degrees gives 0.23 + 0.3 = 0.53, an axis value of 17366; from about 26
    // degrees on the stick is fully over.
    float amount = std::min(1.0f, 0.23f + std::fabs(degrees) * 0.03f);
    return static_cast<Sint16>(std::copysign(amount, degrees) * 32767.0f);
}

class ControllerScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument keeps a driver already chosen in the environment. It has to be set
        // before SDL starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        folder_ = engine::testing::UniqueTempPath("doorkeeper-controller");
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        SDL_Quit();
        std::filesystem::remove_all(folder_);
    }

    // Holds the view on `point` with the right stick; true once it is there.
    bool Aim(SDL_Joystick* pad, Vector3 point) {
        // One correction per call, so it must be called every frame. The stick keeps its last tilt
        // when the calls stop.
        engine::Transform& eye = *GameManager::instance->playerInteraction->playerCamera;
        Vector3 wanted = point - eye.position();
        // Yaw jumps at 180 degrees, so a plain difference would go the long way round: from 170 to
        // -170 is a turn of 20. Pitch stays within 90 either way and can be subtracted.
        float yaw = engine::Mathf::DeltaAngle(Yaw(eye.forward()), Yaw(wanted));
        float pitch = Pitch(wanted) - Pitch(eye.forward());
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, Tilt(yaw));
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, Tilt(pitch));
        return std::fabs(yaw) < 1.0f && std::fabs(pitch) < 1.0f;
    }

    std::filesystem::path folder_;
};

TEST_F(ControllerScenario, AControllerAlonePlaysALevel) {
    engine::ApplicationOptions options;
    options.headless = true;
    options.seconds = 90;
    options.dataDir = (folder_ / "data").string();
    options.prefs = {{"isTutorial", 0}};
    // The loader's services ask the network: the run stays off it, and sees it up.
    engine::Platform::Install(std::make_unique<engine::ScriptedReachability>());
    engine::Platform::Install(std::make_unique<engine::ScriptedWebClient>());
    engine::Application application(options, GameBuildList());
    ControllerOnly presenter;
    ASSERT_TRUE(presenter.gamepads.ok());

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Sized by the controller enums, so their values serve directly as axis and button indices
    // below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    // A trigger's raw range runs from -32768 to 32767, so an axis left at 0 would read as half
    // pulled.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);

    // What the thumbs do, frame by frame: each step holds until it is done.
    enum class Step { Menu, Focus, Play, TakeStamp, Stamp, Wait, Done } step = Step::Menu;
    // Shared by every tap and trigger pull and never reset: Focus uses counts 0 to 7, Play 8 to
    // 15, and later steps carry on from there.
    int frames = 0;
    int levelReached = 0;
    // Down for two calls in eight, then up, so repeated calls make separate presses rather than
    // one long hold.
    auto tap = [&](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, (frames++ % 8) < 2 ? 1 : 0);
    };
    presenter.hand = [&] {
        GameManager* game = GameManager::instance.get();
        switch (step) {
            case Step::Menu:
                if (engine::SceneManager::GetActiveScene().name() == "MainMenu") step = Step::Focus;
                break;
            case Step::Focus:  // the d-pad's first press focuses Play, nearest the centre
                tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                // A full cycle has passed, so the d-pad is already released.
                if (frames == 8) step = Step::Play;
                break;
            case Step::Play:
                if (game != nullptr) {
                    step = Step::TakeStamp;
                    break;
                }
                // Exactly one press: down at counts 8 and 9, up through 15, then only waiting for
                // the game to appear.
                if (frames < 16) tap(SDL_CONTROLLER_BUTTON_A);
                break;
            case Step::TakeStamp: {
                Visitor* visitor = game->currentVisitor.get();
                if (visitor == nullptr || visitor->visitorState != VisitorState::Checking) break;
                PlayerInteraction& hands = *game->playerInteraction;
                if (dynamic_cast<Stamp*>(hands.grabbedObject.get()) != nullptr) {
                    // The grab may have landed while the tap was still down.
                    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
                    step = Step::Stamp;
                    break;
                }
                // The condition also does work: Aim moves the stick for a green stamp, and the tap
                // waits until that stamp is the one targeted.
                for (Stamp* stamp : engine::World::Current().FindObjectsOfType<Stamp>())
                    if (stamp->stampType == StampType::Green &&
                        Aim(pad, stamp->transform().position()) &&
                        hands.targetedObject.get() == stamp)
                        tap(SDL_CONTROLLER_BUTTON_A);
                break;
            }
            case Step::Stamp: {
                Visitor* visitor = game->currentVisitor.get();
                auto* held = dynamic_cast<Stamp*>(game->playerInteraction->grabbedObject.get());
                if (visitor->stamped) {
                    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
                    step = Step::Wait;
                    break;
                }
                bool aimed = Aim(pad, visitor->transform().position() + Vector3{0, 1.2f, 0});
                // A stamp still on its way to the hand or in mid-swing must not be triggered, and
                // nothing may be held at all.
                bool ready = aimed && held != nullptr && held->grabbed && !held->swinging();
                // The count advances only while ready, so the pull can come a few ready frames
                // late; otherwise the trigger rests.
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                           ready && (frames++ % 8) < 2 ? 32767 : -32768);
                break;
            }
            case Step::Wait:
                // Aim left the stick at its last tilt, which would keep the view turning.
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, 0);
                if (GameManager::levelNum() >= 2) {
                    // Kept for the check after the run; a jump past level 2 would end the run but
                    // fail that check.
                    levelReached = GameManager::levelNum();
                    step = Step::Done;
                    application.Quit(0);
                }
                break;
            case Step::Done:
                break;
        }
    };
    EXPECT_EQ(application.Run(&presenter), 0);
    // The number is the position in the enum: 3 means the stamp was never taken.
    EXPECT_EQ(step, Step::Done) << "stopped at step " << static_cast<int>(step);
    EXPECT_EQ(levelReached, 2);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
}

}  // namespace
