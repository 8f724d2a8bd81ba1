#include "game/tools/XRayTablet.h"

#include <gtest/gtest.h>

#include "game/session/Settings.h"
#include "tests/game/tools/ToolFixture.h"

namespace {

class XRayTabletTest : public ToolTest {
protected:
    void SetUp() override {
        StageWithPlayer(0);
        tablet = MakeTool<XRayTablet>("XRayTablet");
        tablet->XRayCam = Make("XRayCam", &tablet->transform())->AddComponent<engine::Camera>();
        tablet->XRayScreen = Make("XRayScreen", &tablet->transform());
        tablet->XRayScreen->transform().setLocalScale({0.3f, 0.2f, 1.0f});
        tablet->XraySoundLoop = tablet->gameObject().AddComponent<engine::AudioSource>();
        tablet->XraySoundLoop->clip = Clip("hum", 2.0f);
        tablet->XraySoundLoop->loop = true;
        tablet->gameObject().SetActive(true);
    }

    // Screen shown, camera on, hum playing.
    std::array<bool, 3> Viewing() const {
        return {tablet->XRayScreen->activeSelf(), tablet->XRayCam->enabled(),
                tablet->XraySoundLoop->isPlaying()};
    }

    void SwitchSfx(bool on) {
        Settings::setIsSfx(on);
        Settings::OnSfxChanged.Invoke(on);
    }

    static constexpr std::array<bool, 3> kOff{false, false, false};
    static constexpr std::array<bool, 3> kOn{true, true, true};
    XRayTablet* tablet = nullptr;
};

// Held, the view comes up a second later at the screen's own size; the hum follows the sound
// switch while held; put down, everything goes off.
TEST_F(XRayTabletTest, HoldingItShowsTheXRayViewAndTheHumFollowsTheSwitch) {
    EXPECT_EQ(Viewing(), kOff) << "lying on the counter";
    hands->TryGrab(*tablet);
    Advance(1.1f);
    EXPECT_EQ(Viewing(), kOff) << "the hands take it 0.2 s after the press";
    Advance(0.5f);
    EXPECT_EQ(Viewing(), kOn);
    EXPECT_NEAR(tablet->XRayScreen->transform().localScale().x, 0.3f, 1e-4f);

    SwitchSfx(false);
    EXPECT_FALSE(tablet->XraySoundLoop->isPlaying());
    SwitchSfx(true);
    EXPECT_TRUE(tablet->XraySoundLoop->isPlaying());

    hands->DropObject();
    EXPECT_EQ(Viewing(), kOff);
    SwitchSfx(false);
    SwitchSfx(true);
    EXPECT_FALSE(tablet->XraySoundLoop->isPlaying()) << "a tablet put down no longer listens";
    EXPECT_FALSE(tablet->IsUsableWithButton());
}

// Put down within the first second, the view never comes up.
TEST_F(XRayTabletTest, DroppedWithinASecondItStaysDark) {
    hands->TryGrab(*tablet);
    Advance(0.6f);
    hands->DropObject();
    Advance(2.0f);
    EXPECT_EQ(Viewing(), kOff);
}

// With the sound switched off the view comes up silent.
TEST_F(XRayTabletTest, WithSoundOffTheViewIsSilent) {
    Settings::setIsSfx(false);
    Hold(*tablet);
    Advance(0.5f);
    EXPECT_EQ(Viewing(), (std::array<bool, 3>{true, true, false}));
}

}  // namespace
