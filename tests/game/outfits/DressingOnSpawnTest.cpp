#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "game/outfits/OutfitSystem.h"
#include "game/outfits/Pellow_CharacterObject.h"
#include "tests/game/visitors/VisitorFixture.h"
#include "tests/support/TempPath.h"

namespace {

// Presets in a folder of their own: 0 a woman's, 1 with a mistyped field.
class DressingOnSpawnTest : public VisitorTest {
protected:
    void SetUp() override {
        folder = engine::testing::UniqueTempPath("dressing");
        std::filesystem::create_directories(folder / "Characters");
        std::ofstream(folder / "Characters/Character0.json") << R"({"ChestSize": 72})";
        std::ofstream(folder / "Characters/Character1.json") << R"({"ChestSize": "big"})";
        engine::Resources::SetRoot(folder);
        Pellow_CharacterObject::RegisterLoader();
        Stage(3);
        for (const engine::Ref<Visitor>& visitor : pool->allVisitors)
            visitor->outfitSystem = visitor->gameObject().AddComponent<OutfitSystem>();
    }
    void TearDown() override {
        VisitorTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

// The game's own spawns: the first visitor wears preset 0 and speaks in its voice; the next
// one's preset is unusable, so it keeps the look it had while the index moves on. The bad
// preset is one line, naming its file and what is wrong.
TEST_F(DressingOnSpawnTest, EachSpawnWearsTheNextPresetAndABadOneLeavesTheLook) {
    ASSERT_TRUE(RunUntil([&] { return log().Contains("wears Characters/Character0"); }, 2.0f));
    Visitor* first = pool->allVisitors[0].get();
    ASSERT_TRUE(first->outfitSystem->_characterData);
    EXPECT_EQ(first->outfitSystem->_characterData->ChestSize, 72);
    EXPECT_EQ(first->voiceType.approvalDialogs.front()->name, "female");

    ASSERT_TRUE(RunUntil([&] { return GameManager::characterIndex() == 2; }, 20.0f));
    Visitor* second = pool->allVisitors[1].get();
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_FALSE(second->outfitSystem->_characterData);
    EXPECT_EQ(log().Count("Characters/Character1"), 1);
    EXPECT_TRUE(log().Contains("Characters/Character1.json: ChestSize"));
}

}  // namespace
