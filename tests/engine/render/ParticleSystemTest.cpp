/*
 * Checks the life cycle of a particle effect: emission by bursts and by rate, stopping,
 * activation, child effects and gravity. Time moves only through Advance, so counts can be worked
 * out from rate, duration and lifetime. A playing effect goes through emitting, then waiting for
 * its last particles, then stopped, unless it loops or Stop is called.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::EngineTest {
protected:
    ParticleSystem* MakeSystem(bool playOnAwake = false) {
        GameObject* object = Make("Effect");
        // The object is inactive while the component is set up, so that activation sees the chosen
        // playOnAwake and not the default.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = playOnAwake;
        // The two values are the ends of a range; making them equal gives each particle exactly
        // the same lifetime.
        system->startLifetime = {0.5f, 0.5f};
        object->SetActive(true);
        return system;
    }
};

TEST_F(ParticleSystemTest, ABurstEmitsAtOnceAndTheEffectEndsWhenItsLastParticleDies) {
    ParticleSystem* system = MakeSystem();
    system->loop = false;
    system->duration = 0.2f;
    system->rateOverTime = 0;
    // Each burst is a time and a count. Play emits the 12 at once, and the 3 follow at 0.1
    // seconds.
    system->bursts = {{0.0f, 12}, {0.1f, 3}};
    EXPECT_FALSE(system->isPlaying());

    system->Play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 12);
    // At 0.25 seconds the duration of 0.2 is over, so emission has ended, but with lifetimes of
    // 0.5 all 15 particles are still alive.
    Advance(0.25f);
    EXPECT_EQ(system->particleCount(), 15);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying()) << "still playing while particles live";
    // The clock is now at 0.85 seconds; the second burst died at about 0.6.
    Advance(0.6f);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, AContinuousEffectEmitsAtItsRateAndStopLetsParticlesFadeOut) {
    ParticleSystem* system = MakeSystem();
    system->rateOverTime = 30;
    // Lifetimes far beyond the test mean that none die: 30 per second for 2 seconds gives 60, give
    // or take one for frame rounding.
    system->startLifetime = {10, 10};
    system->Play();
    Advance(2.0f);
    EXPECT_NEAR(system->particleCount(), 60, 1);
    EXPECT_TRUE(system->isPlaying()) << "looping effects play on";

    system->Stop();
    // Stop ends isPlaying at once although particles remain, unlike an effect that runs out by
    // itself.
    EXPECT_FALSE(system->isPlaying());
    int left = system->particleCount();
    Advance(0.5f);
    EXPECT_EQ(system->particleCount(), left) << "no new particles after Stop";
    // The second argument also removes the living particles instead of letting them fade.
    system->Stop(true, true);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnActivationAndDeactivationClears) {
    ParticleSystem* system = MakeSystem(true);
    ParticleEffects::Fire(*system);
    Advance(0.5f);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_GT(system->particleCount(), 0);
    system->gameObject().SetActive(false);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    // Activation starts the effect again because playOnAwake is set; no Play call is needed.
    system->gameObject().SetActive(true);
    EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEffectsBelow) {
    ParticleSystem* fire = MakeSystem();
    GameObject* smokeObject = Make("Smoke", &fire->transform());
    auto* smoke = smokeObject->AddComponent<ParticleSystem>();
    smoke->playOnAwake = false;
    fire->Play();
    EXPECT_TRUE(smoke->isPlaying());
    // With false the call stays on this effect; by default Stop, like Play, also reaches the
    // effects on child objects.
    fire->Stop(false);
    EXPECT_TRUE(smoke->isPlaying());
    fire->Stop();
    EXPECT_FALSE(smoke->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* system = MakeSystem();
    ParticleEffects::WaterSplash(*system);
    // The overrides come after the preset so that it can't replace them. With no start speed, the
    // fall below comes from gravity alone.
    system->startLifetime = {1, 1};
    system->startSpeed = {0, 0};
    system->Play();
    Advance(0.5f);
    ASSERT_GT(system->particleCount(), 0);
    EXPECT_LT(system->particles().front().position.y, -0.5f);
}

}  // namespace
}  // namespace engine
