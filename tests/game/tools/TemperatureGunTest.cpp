/*
 * Puts the temperature gun on a stage with one visitor and checks what its display, laser dot and
 * fever sign show. The parameterised test aims the camera, lets the reading settle and has Watch
 * sample the display frame by frame. A second test follows the on/off state through quick presses
 * and a drop. The last one needs no stage, as it calls the static formatting functions directly.
 */
#include "game/tools/TemperatureGun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/tools/ToolFixture.h"

using engine::Vector3;

namespace {

class TemperatureGunTest : public ToolTest {
protected:
    void SetUp() override {
        // Comes first because it sets camera, which the laser origin is parented to.
        StageWithPlayer(1);
        gun = MakeTool<TemperatureGun>("TemperatureGun");
        gun->temperatureText = Make("Reading")->AddComponent<engine::TextMesh>();
        gun->worldSpaceCanvas = Make("Display");
        gun->laserLine = Make("Laser")->AddComponent<engine::LineRenderer>();
        gun->laserOrigin = &Make("laserOrigin", camera)->transform();
        gun->laserDot = Make("Dot");
        gun->feverSign = Make("Fever Sign");
        // MakeTool hands the gun over inactive, so it goes live only after its display, laser and
        // sign are wired.
        gun->gameObject().SetActive(true);
        Step();
    }

    struct Range {
        // The bounds start crossed, so the first reading replaces both.
        float low = 1e9f;
        float high = -1e9f;
        bool anyGreen = false;
        bool anyRed = false;
        bool signWithTheColour = true;
    };

    // What the display shows over `seconds`, frame by frame.
    Range Watch(float seconds) {
        Range seen;
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Step();
            // std::stof stops at the first character that is no part of a number, so "37.2 °C"
            // gives 37.2. It throws when the text starts with no number, so Watch needs a display
            // that already shows a reading.
            float shown = std::stof(gun->temperatureText->text);
            seen.low = std::min(seen.low, shown);
            seen.high = std::max(seen.high, shown);
            bool red = gun->temperatureText->color == gun->feverTempColor;
            (red ? seen.anyRed : seen.anyGreen) = true;
            // One frame where sign and colour disagree leaves this false for the rest of the
            // watch.
            seen.signWithTheColour &= gun->feverSign->activeSelf() == red;
        }
        return seen;
    }

    TemperatureGun* gun = nullptr;
};

struct ReadingCase {
    float bodyTemp;
    bool onVisitor;
    float low;
    float high;
    bool fever;
};

class TemperatureGunReading : public TemperatureGunTest,
                              public ::testing::WithParamInterface<ReadingCase> {};

// Once settled, the reading stays within the noise of the visitor's temperature, in the
// fever colour and with the fever sign from 38 on; pointed at nothing it reads a room
// temperature.
TEST_P(TemperatureGunReading, TheDisplaySettlesOnWhatTheLaserPointsAt) {
    const ReadingCase& c = GetParam();
    Visitor* visitor = AtCounter();
    visitor->bodyTemp = c.bodyTemp;
    hands->TryGrab(*gun);
    gun->Use();
    camera->setRotation(engine::Quaternion::LookRotation(
        c.onVisitor ? visitor->transform().position() - camera->position() : Vector3{1, 0, 0}));
    // Sampling starts only after the reading has settled; earlier values would widen low and high.
    Advance(3.0f);
    Range seen = Watch(2.0f);
    EXPECT_GE(seen.low, c.low);
    EXPECT_LE(seen.high, c.high);
    EXPECT_GT(seen.high - seen.low, 0.05f) << "the noise stays visible";
    EXPECT_TRUE(seen.signWithTheColour);
    if (c.onVisitor) {
        // Exactly one colour may appear, so a single frame in the other one fails the case.
        EXPECT_EQ(seen.anyRed, c.fever);
        EXPECT_EQ(seen.anyGreen, !c.fever);
        EXPECT_NEAR((gun->laserDot->transform().position() - gun->hitInfo.point).magnitude(), 0,
                    1e-4f);
    } else {
        EXPECT_NEAR((gun->laserDot->transform().position() - camera->position()).magnitude(),
                    gun->rayDistance, 1e-3f);
    }
    EXPECT_TRUE(gun->worldSpaceCanvas->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Targets, TemperatureGunReading,
                         ::testing::Values(ReadingCase{37.2f, true, 36.7f, 37.7f, false},
                                           ReadingCase{39.0f, true, 38.5f, 39.5f, true},
                                           ReadingCase{37.0f, false, 10.0f, 30.0f, false}));

// Two presses within 0.1 s switch it once; dropping it switches it off.
TEST_F(TemperatureGunTest, PressesWithinATenthSwitchOnceAndDroppingSwitchesOff) {
    EXPECT_FALSE(gun->worldSpaceCanvas->activeSelf()) << "off from the start";
    hands->TryGrab(*gun);
    gun->Use();
    // The presses fall at 0, 0.05, 0.15 and 0.35 s: the first switches on, the second is ignored,
    // the third switches off and the fourth on again.
    Advance(0.05f);
    gun->Use();
    EXPECT_TRUE(gun->isActive);
    Advance(0.1f);
    gun->Use();
    EXPECT_FALSE(gun->isActive);
    Advance(0.2f);
    gun->Use();
    EXPECT_TRUE(gun->isActive);
    hands->DropObject();
    EXPECT_FALSE(gun->isActive);
    EXPECT_FALSE(gun->laserDot->activeSelf());
    EXPECT_FALSE(gun->laserLine->gameObject().activeSelf());
}

// The fever colour follows the digit the display shows.
TEST(TemperatureGunFormat, ReadingsShowOneDecimalAndFeverFromAShown38) {
    struct Case {
        float celsius;
        const char* shown;
        bool fever;
    };
    // 37.96 lies below 38 but is shown as 38.0, so it counts as fever, while 37.94 is shown as
    // 37.9 and does not. 9.99 covers rounding that adds a digit.
    for (Case c : {Case{37.94f, "37.9 °C", false}, Case{37.96f, "38.0 °C", true},
                   Case{38.0f, "38.0 °C", true}, Case{9.99f, "10.0 °C", false}}) {
        char out[16];
        TemperatureGun::FormatReading(c.celsius, out);
        EXPECT_STREQ(out, c.shown);
        EXPECT_EQ(TemperatureGun::IsFever(c.celsius), c.fever) << c.celsius;
    }
}

}  // namespace
