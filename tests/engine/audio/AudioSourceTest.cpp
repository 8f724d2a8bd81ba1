/*
 * Plays clips through AudioSource and checks what counts as playing while the tests advance time
 * by hand. The timing tests install no backend, so a voice must end on time without a device; one
 * test installs RecordingBackend to pin the calls a device receives. MakeSource gives a source set
 * to the 1 s clip, and the 0.1 s clip serves for one-shots.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

// Records what the device would be asked to do.
class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(std::vector<std::string>* calls) : calls_(calls) {}
    void Start(VoiceId, const AudioClip& clip, bool loop, float volume) override {
        // Volume is logged as a whole percentage, cut off and not rounded; 0.5 and 0.25 are exact
        // in binary, so they give 50 and 25.
        calls_->push_back("start " + clip.name + (loop ? " loop " : " ") +
                          std::to_string(static_cast<int>(volume * 100)));
    }
    void Stop(VoiceId) override { calls_->push_back("stop"); }
    void SetVolume(VoiceId, float volume) override {
        calls_->push_back("volume " + std::to_string(static_cast<int>(volume * 100)));
    }
    void SetPaused(bool paused) override { calls_->push_back(paused ? "pause" : "resume"); }

private:
    std::vector<std::string>* calls_;
};

class AudioSourceTest : public testing::EngineTest {
protected:
    AudioSourceTest()
        : voice("voice", std::vector<int16_t>(22050), 1, 22050),   // 1 s
          click("click", std::vector<int16_t>(2205), 1, 22050) {}  // 0.1 s
    // Takes out the backend a test installed, so it does not carry over into the next test.
    ~AudioSourceTest() override { Audio::SetBackend(nullptr); }

    AudioSource* MakeSource() {
        auto* source = Make("Speaker")->AddComponent<AudioSource>();
        source->clip = &voice;
        return source;
    }

    AudioClip voice;
    AudioClip click;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthWithoutAnyDevice) {
    AudioSource* source = MakeSource();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Advance(0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    // 0.5 + 0.55 = 1.05 s, just past the clip's end at 1 s, where time() falls back to 0.
    Advance(0.55f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingPlaysOnUntilStopped) {
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    Advance(2.5f);
    EXPECT_TRUE(source->isPlaying());
    // 2.5 s on a 1 s loop is two full rounds and 0.5 s of the third.
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    AudioSource* source = MakeSource();
    source->clip = nullptr;
    source->PlayOneShot(&click);
    Advance(0.05f);
    source->PlayOneShot(&click);
    EXPECT_EQ(AudioSystem::Current().voiceCount(), 2);
    // Now at 0.12 s: the first click ended at 0.1 s, the second lasts from 0.05 to 0.15 s. The
    // next advance, to 0.17 s, is past both.
    Advance(0.07f);
    EXPECT_TRUE(source->isPlaying()) << "the second click still sounds";
    Advance(0.05f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::Current().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndDisablingStopsIt) {
    AudioSource* source = MakeSource();
    source->Play();
    Advance(0.8f);
    source->Play();
    Advance(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "restarted at 0.8 s: plays until 1.8 s";
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheDeviceHearsStartsVolumesStopsAndPauses) {
    std::vector<std::string> calls;
    Audio::SetBackend(std::make_unique<RecordingBackend>(&calls));
    AudioSource* source = MakeSource();
    source->volume = 0.5f;
    source->loop = true;
    source->Play();
    source->volume = 0.25f;
    // The changed volume has to reach the device by the end of this frame, and only once, though
    // many frames follow.
    Step();
    AudioSystem::Current().SetPaused(true);
    Advance(3.0f);
    EXPECT_TRUE(source->isPlaying());
    AudioSystem::Current().SetPaused(false);
    // Destroy is carried out at the end of a frame, so the expected stop needs the Step after it.
    Destroy(&source->gameObject());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"start voice loop 50", "volume 25", "pause",
                                               "resume", "stop"}));
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCount) {
    AudioSource* source = MakeSource();
    source->Play();
    Advance(0.5f);
    AudioSystem::Current().SetPaused(true);
    Advance(5.0f);
    AudioSystem::Current().SetPaused(false);
    EXPECT_TRUE(source->isPlaying());
    // 0.5 s before the pause and 0.6 s after it make 1.1 s, past the end; had the 5 s counted, the
    // check above would fail.
    Advance(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
