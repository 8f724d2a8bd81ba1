/*
 * Loads the game's real voice table from the source assets and checks that each voice has enough
 * playable clips, then that a table name with nothing behind it gives empty sets instead of
 * failing.
 */
#include <filesystem>

#include "engine/assets/Resources.h"
#include "game/visitors/AudioClipData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceAssets.h"

using engine::testing::EngineTest;

namespace {

const std::filesystem::path kAssets = engine::testing::SourceAssets();

}  // namespace

// The game's voice table: both sets, at least two voices each, every kind of line at least
// twice, and every clip loaded with a length.
TEST_F(EngineTest, GameVoiceTableLoadsEveryLine) {
    // Set before the load, because the table is named by a path relative to this root.
    engine::Resources::SetRoot(kAssets);
    AudioClipData data = AudioClipData::Load("voices/voices");
    for (const auto* set : {&data.maleAudio, &data.feMaleAudio}) {
        int voices = 0;
        for (const GenderAudio& gender : *set) {
            for (const VoiceType& voice : gender.VoiceTypes) {
                // Counts across all entries of the set, so two entries with one voice each are as
                // good as one entry with two.
                ++voices;
                for (const ClipList* lines :
                     {&voice.approvalDialogs, &voice.rejectionDialogs, &voice.entryDialogs,
                      &voice.gettingWetDialogs, &voice.gettingHitDialogs,
                      &voice.gettingAngryDialogs, &voice.stripClothesDialogs}) {
                    // A short list ends the test here, whereas a clip that is too short is
                    // reported and the loop goes on.
                    ASSERT_GE(lines->size(), 2u);
                    for (const auto& clip : *lines)
                        EXPECT_GT(clip->length(), 0.3f) << clip->name;
                }
            }
        }
        EXPECT_GE(voices, 2);
    }
    // Two clips satisfy the size check, so a complaint about a further one is looked for in the
    // log.
    EXPECT_FALSE(log().Contains("has no clip"));
}

TEST_F(EngineTest, MissingVoiceTableGivesNoVoices) {
    engine::Resources::SetRoot(kAssets);
    AudioClipData data = AudioClipData::Load("voices/none");
    EXPECT_TRUE(data.maleAudio.empty());
    EXPECT_TRUE(data.feMaleAudio.empty());
}
