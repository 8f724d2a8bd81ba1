/*
 * Checks the static Prefs calls, which pass through to one shared store. Open puts a store on a
 * file behind them, and Close takes it away; without one, values live in memory for the run.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class PrefsTest : public EngineTest {
public:
    // The shared store outlives a test, so it is closed here, before the folder member is removed
    // and before the next test starts.
    ~PrefsTest() override { Prefs::Close(); }
    TempFolder folder;
};

TEST_F(PrefsTest, CallsGoToTheOpenedStoreAndPersist) {
    auto file = folder / KeyValueStore::kFileName;
    Prefs::Open(file);
    Prefs::SetInt("Level", 6);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "door");
    Prefs::SetInt("Music", 0);
    Prefs::DeleteKey("Music");
    Prefs::Save();

    // Opening the same file again stands for a new run: the values below come from what was
    // written.
    KeyValueStore& reopened = Prefs::Open(file);
    EXPECT_EQ(reopened.file(), file);
    EXPECT_EQ(Prefs::GetInt("Level"), 6);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("name"), "door");
    EXPECT_FALSE(Prefs::HasKey("Music"));
    EXPECT_EQ(Prefs::GetInt("Music", 1), 1);
    // The name holds a string, so asking for a number gives the default.
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::Open(file).HasKey("Level"));
}

TEST_F(PrefsTest, WithoutAnOpenStoreValuesStayInMemoryWithAWarning) {
    Prefs::Close();
    Prefs::SetInt("Level", 2);
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
    EXPECT_FALSE(Prefs::store().persistent());
    EXPECT_EQ(log().Count("no store is open"), 1);
}

}  // namespace
}  // namespace engine::testing
