#include "game/tools/Scanner.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/session/SoundManager.h"
#include "tests/game/tools/ToolFixture.h"

namespace {

class ScannerTest : public ToolTest {
protected:
    void SetUp() override {
        StageWithPlayer(0);
        scanner = MakeTool<Scanner>("Scanner");
        light = Make("Blinker", &scanner->transform());
        light->SetActive(false);
        scanner->blinker = light;
        scanner->gameObject().SetActive(true);
    }

    // Whether the light shows at each of the given moments, counted from now.
    std::vector<bool> LightAt(std::initializer_list<float> moments) {
        std::vector<bool> shown;
        float now = 0.0f;
        for (float moment : moments) {
            Advance(moment - now);
            now = moment;
            shown.push_back(light->activeSelf());
        }
        return shown;
    }

    // Until the hands have it (the grab reaches out first).
    void TakeIntoHand() {
        hands->TryGrab(*scanner);
        ASSERT_TRUE(RunUntil([&] { return scanner->grabbed; }, 1.0f));
    }

    Scanner* scanner = nullptr;
    engine::GameObject* light = nullptr;
};

// Use plays the gesture at most once per lock-out, with no visitor needed.
TEST_F(ScannerTest, UsePlaysTheScanGestureOncePerThreeSeconds) {
    Hold(*scanner);
    scanner->Use();
    Advance(1.0f);
    scanner->Use();
    Advance(1.9f);
    scanner->Use();
    EXPECT_EQ(Lines("Scan"), 1) << "locked for 3 s";
    Advance(0.2f);
    scanner->Use();
    EXPECT_EQ(Lines("Scan"), 2);
    EXPECT_FALSE(log().Contains("error"));
}

// Held, the light flashes on for 0.2 s every 0.5 s; put down, it stops after the flash under
// way; taken again, the rhythm starts over.
TEST_F(ScannerTest, TheLightBlinksWhileHeldAndStopsWhenDropped) {
    TakeIntoHand();
    EXPECT_EQ(LightAt({0.45f, 0.55f, 0.65f, 0.75f, 1.05f}),
              (std::vector<bool>{false, true, true, false, true}));
    hands->DropObject();
    EXPECT_EQ(LightAt({0.2f, 1.0f, 2.0f}), (std::vector<bool>{false, false, false}))
        << "the pending toggle puts it out once, then nothing";
    TakeIntoHand();
    EXPECT_EQ(LightAt({0.45f, 0.55f}), (std::vector<bool>{false, true}));
}

// Every flash beeps through the sound effects, and not at all with them switched off.
TEST_F(ScannerTest, BeepsFollowTheSoundSwitch) {
    engine::GameObject* sound = Make("Sound");
    auto* manager = sound->AddComponent<SoundManager>();
    manager->sfxAudioSource = sound->AddComponent<engine::AudioSource>();
    scanner->blinkSound = Clip("beep", 0.1f);
    for (bool sfx : {true, false}) {
        engine::Prefs::SetInt("Sfx", sfx ? 1 : 0);
        TakeIntoHand();
        Advance(0.55f);
        EXPECT_EQ(manager->sfxAudioSource->isPlaying(), sfx);
        hands->DropObject();
        Advance(1.0f);
    }
}

}  // namespace
