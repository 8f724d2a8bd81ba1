/*
 * Checks that sound files become clips with the right length and layout, and that damaged ones
 * give no clip. WAV input is built in memory by WavBytes and goes straight to AudioClip::Decode,
 * while the resource tests load by path and need the root set and the clip loader registered
 * first. The Ogg test reads the length before it decodes, since the length has to be known without
 * decoding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceAssets.h"
#include "tests/support/TempPath.h"

namespace engine {
namespace {

using testing::WavBytes;

// The last field is the WAVE format tag: 1 is integer PCM, 3 is IEEE float. Lengths are frames /
// frequency, so 11025 frames at 22050 Hz give 0.5 s and 480 at 48000 Hz give 0.01 s.
struct WavCase {
    const char* name;
    int channels, frequency, bits, frames, format;
};

class WavDecoding : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecoding, GivesTheClipsLengthAndLayout) {
    const WavCase& c = GetParam();
    auto clip =
        AudioClip::Decode(WavBytes(c.channels, c.frequency, c.bits, c.frames, c.format), "x");
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / c.frequency);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavDecoding,
                         ::testing::Values(WavCase{"16-bit mono", 1, 22050, 16, 11025, 1},
                                           WavCase{"8-bit stereo", 2, 8000, 8, 4000, 1},
                                           WavCase{"24-bit stereo", 2, 48000, 24, 480, 1},
                                           WavCase{"float mono", 1, 44100, 32, 4410, 3}));

TEST(AudioClipTest, BrokenFilesGiveNoClipAndNoCrash) {
    std::string good = WavBytes(1, 22050, 16, 100);
    // The fmt body takes bytes 20 to 35, so a cut at 30 leaves 10 of its 16 bytes.
    std::string truncatedFormat = good.substr(0, 30);
    std::string lyingFormatSize = good;
    // Byte 16 is the low byte of the chunk size: 16 becomes 255, while the whole file is 44 + 200
    // = 244 bytes.
    lyingFormatSize[16] = static_cast<char>(0xFF);  // a "fmt " chunk larger than the file
    std::string badRate = WavBytes(1, 5, 16, 100);
    std::string badBits = WavBytes(1, 22050, 12, 100);
    for (const std::string& bytes :
         {std::string(), std::string("RIFF"), truncatedFormat, lyingFormatSize, badRate, badBits,
          std::string("OggS not really a stream")}) {
        EXPECT_EQ(AudioClip::Decode(bytes, "broken"), nullptr);
    }
    // A data chunk that claims more than the file holds keeps what is there.
    std::string longData = good;
    // Byte 40 is the low byte of the data size: 200 becomes 255, but 200 bytes follow the header,
    // and at 2 bytes a frame that is 100 frames.
    longData[40] = static_cast<char>(0xFF);
    auto clip = AudioClip::Decode(longData, "long");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 100);
}

class AudioClipResourcesTest : public testing::EngineTest {};

TEST_F(AudioClipResourcesTest, ClipsLoadByPathFromTheAssetsFolder) {
    auto root = engine::testing::UniqueTempPath("doorkeeper-audio-assets");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Sounds");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Load reads it.
    std::ofstream(root / "Sounds" / "click.wav", std::ios::binary) << WavBytes(1, 8000, 16, 4000);
    Resources::SetRoot(root);
    AudioClip::RegisterLoader();

    Ref<AudioClip> clip = Resources::Load<AudioClip>("Sounds/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "click");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(Resources::Load<AudioClip>("Sounds/missing"));
    std::filesystem::remove_all(root);
}

TEST_F(AudioClipResourcesTest, AnOggClipKnowsItsLengthBeforeItIsDecoded) {
    Resources::SetRoot(testing::SourceAssets());
    AudioClip::RegisterLoader();
    Ref<AudioClip> clip = Resources::Load<AudioClip>("music/lounge_loop");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->encoded().empty());
    EXPECT_GT(clip->length(), 10.0f);
    std::vector<int16_t> decoded = clip->DecodeSamples();
    EXPECT_EQ(decoded.size(), static_cast<size_t>(clip->samples()) * clip->channels())
        << "the length read from the stream's headers is the decoded one";
    EXPECT_EQ(clip->data(), decoded);
}

}  // namespace
}  // namespace engine
