/*
 * Checks that values reach the file as they are set, without an orderly shutdown. The test starts
 * this program again as a writer, waits for its report, kills it and reads the file with a store
 * of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWriterVariable = "DOORKEEPER_STORE_WRITER";

// The test program started again as the writer: it sets values, reports, and waits to be
// killed.
[[noreturn]] void RunWriter(const char* file) {
    KeyValueStore store{fs::path(file)};
    for (int level = 1; level <= 20; ++level)
        store.SetInt("Level", level);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "last words");
    ReportToParent("set");
    // The store is never destroyed, so nothing written on closing can help the test pass. The loop
    // is needed because pause returns after a handled signal.
    for (;;)
        pause();
}

// Runs during static initialization, before main. With the variable set, RunWriter never returns,
// so the child runs no tests.
[[maybe_unused]] const bool kStartedAsWriter = [] {
    if (const char* file = std::getenv(kWriterVariable)) RunWriter(file);
    return false;
}();

TEST(StoreDurability, ValuesSetRightBeforeAKillAreThereOnTheNextRun) {
    TempFolder folder;
    fs::path file = folder / KeyValueStore::kFileName;
    ChildProcess writer(kWriterVariable, file.string());
    ASSERT_TRUE(writer.started());
    std::string said = writer.ReadLine(60);
    // The writer reports after its last value, so the kill cannot come before the values are set.
    // Killing ahead of the assertions also gives the wait status they need.
    int status = writer.Kill(SIGKILL);

    ASSERT_EQ(said, "set\n");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    KeyValueStore store(file);
    EXPECT_FALSE(store.setAsideFile());
    EXPECT_EQ(store.GetInt("Level"), 20);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("name"), "last words");
}

}  // namespace
}  // namespace engine::testing
