/*
 * Attaches a virtual joystick to SDL and checks that SdlGamepads turns its events into the
 * engine's Input state. A change takes one path: it is set on the joystick, SDL updates its
 * controllers, the queued events go to the gamepads, and a new input frame begins in which the key
 * and axis queries show it. SDL is started before the gamepads are made and shut down after they
 * are released.
 */
#include "engine/app/windowed/SdlGamepads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/Input.h"

namespace engine {
namespace {

// A controller made by SDL itself (a virtual joystick), so that no device is needed.
class SdlGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that the environment already names; offscreen needs no
        // display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Input is shared by the tests, so what an earlier one left is cleared.
        Input::Reset();
        gamepads = std::make_unique<SdlGamepads>();
        ASSERT_TRUE(gamepads->ok());
    }
    void TearDown() override {
        // The device is -1 while nothing is plugged in, which skips the detaching.
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        gamepads.reset();
        SDL_Quit();
    }

    void Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        Pump();
        // This lookup finds joysticks that are already open, so it works only after Pump has let
        // the gamepads open the controller. The pointer is borrowed and is not closed here.
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr) << "the controller was opened when it was plugged in";
    }
    void Unplug() {
        SDL_JoystickDetachVirtual(device);
        // Keeps TearDown from detaching the device again, and drops a pointer that ends with the
        // controller.
        device = -1;
        joystick = nullptr;
        Pump();
    }
    // Delivers what SDL has seen, then starts a frame as the runner does.
    void Pump() {
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            gamepads->Handle(event);
        Input::NewFrame();
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        Pump();
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        Pump();
    }

    std::unique_ptr<SdlGamepads> gamepads;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlGamepadsTest, PluggingInAndOutMidGameConnectsAndLetsGo) {
    EXPECT_FALSE(Input::gamepadConnected());
    Plug();
    EXPECT_TRUE(Input::gamepadConnected());
    EXPECT_EQ(gamepads->count(), 1);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_TRUE(Input::GetKey(KeyCode::PadA));
    // The button and stick are still held here, so it is the removal itself that has to let them
    // go.
    Unplug();
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_EQ(gamepads->count(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::PadA)) << "a button held while unplugged is let go";
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Plug();
    EXPECT_TRUE(Input::gamepadConnected()) << "and it comes back";
}

TEST_F(SdlGamepadsTest, ButtonsSticksAndTriggersBecomeInput) {
    Plug();
    const struct {
        SDL_GameControllerButton button;
        KeyCode key;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::PadA},
                   {SDL_CONTROLLER_BUTTON_B, KeyCode::PadB},
                   {SDL_CONTROLLER_BUTTON_START, KeyCode::PadStart},
                   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::PadDown},
                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::PadRightShoulder}};
    for (const auto& b : buttons) {
        // Pressing and releasing pump a frame apiece, so the two edges show up in separate frames.
        Button(b.button, true);
        EXPECT_TRUE(Input::GetKeyDown(b.key)) << static_cast<int>(b.key);
        Button(b.button, false);
        EXPECT_TRUE(Input::GetKeyUp(b.key)) << static_cast<int>(b.key);
    }

    // SDL counts up as negative on this axis, so the sign is turned on the way to Vertical.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away from the player
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 4000);  // resting a little off centre
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "inside the dead zone";
    // Half of the full deflection, yet it reads below 0.5 because the range starts at the dead
    // zone's edge. With a dead zone of 0.2, for example, it would be 0.3 / 0.8 = 0.375.
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    EXPECT_GT(Input::GetAxis("Look X"), 0.3f);
    EXPECT_LT(Input::GetAxis("Look X"), 0.5f) << "rising from the dead zone's edge";

    // A virtual controller's trigger spans the whole axis: -32768 is released.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadRightTrigger));
    // The trigger is an axis read as a key. It went down at 0.96 of its travel, and the point
    // where it lets go lies below 0.41.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -6000);  // 0.41 of the way
    EXPECT_TRUE(Input::GetKey(KeyCode::PadRightTrigger)) << "held until well released";
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::PadRightTrigger));
}

}  // namespace
}  // namespace engine
