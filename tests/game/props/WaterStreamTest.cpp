#include "game/props/WaterStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/storage/Prefs.h"
#include "game/props/LoopingSound.h"
#include "game/session/Settings.h"
#include "tests/support/EngineTest.h"

namespace {

using WaterTest = engine::testing::EngineTest;

struct ArcCase {
    float flightTime;
    float spacing;
    int resolution;
    int points;
};

// Whole steps of the spacing from the nozzle, the nozzle included, never past the full arc; a
// spacing of zero or less is held at the smallest one instead of looping for ever.
TEST_F(WaterTest, AnArcHasOnePointPerWholeStepUpToItsFullLength) {
    engine::GameObject* gun = Make("Gun");
    gun->SetActive(false);
    auto* stream = gun->AddComponent<WaterStream>();
    stream->waterOrigin = &gun->transform();
    stream->lineRenderer = gun->AddComponent<engine::LineRenderer>();
    gun->SetActive(true);
    const ArcCase cases[] = {
        {3.0f, 0.1f, 30, 31}, {0.0f, 0.1f, 30, 1},   {0.25f, 0.1f, 30, 3}, {10.0f, 0.1f, 30, 31},
        {0.05f, 0.0f, 30, 6}, {1.0f, -1.0f, 30, 31}, {1.0f, 0.1f, 0, 1},
    };
    for (const ArcCase& c : cases) {
        stream->segmentSpacing = c.spacing;
        stream->resolution = c.resolution;
        EXPECT_EQ(stream->PointCountFor(c.flightTime), c.points)
            << c.flightTime << " s at " << c.spacing << ", " << c.resolution;
    }
}

// A loop listens to the sound switch once for its whole life and no longer once destroyed;
// while its effect is on it follows the switch.
TEST_F(WaterTest, ALoopingSoundFollowsTheSwitchAndStopsListeningWhenDestroyed) {
    engine::Prefs::OpenInMemory();
    int before = Settings::OnSfxChanged.Count();
    engine::GameObject* gun = Make("Gun");
    gun->SetActive(false);
    auto* source = gun->AddComponent<engine::AudioSource>();
    auto clip =
        std::make_unique<engine::AudioClip>("water", std::vector<int16_t>(1000, 0), 1, 1000);
    source->clip = clip.get();
    auto* loop = gun->AddComponent<LoopingSound>();
    loop->source = source;
    gun->SetActive(true);
    EXPECT_EQ(Settings::OnSfxChanged.Count(), before + 1);
    gun->SetActive(false);
    gun->SetActive(true);
    EXPECT_EQ(Settings::OnSfxChanged.Count(), before + 1) << "once, however often it wakes";

    loop->SetOn(true);
    EXPECT_TRUE(source->isPlaying());
    Settings::OnSfxChanged.Invoke(false);
    EXPECT_FALSE(source->isPlaying());
    Settings::OnSfxChanged.Invoke(true);
    EXPECT_TRUE(source->isPlaying());
    loop->SetOn(false);
    Settings::OnSfxChanged.Invoke(true);
    EXPECT_FALSE(source->isPlaying()) << "off, the switch alone does not start it";

    engine::DestroyImmediate(gun);
    EXPECT_EQ(Settings::OnSfxChanged.Count(), before);
}

}  // namespace
