/*
 * Checks that a store goes on working while another process holds the file's write lock, and that
 * its changes are not lost. This program is started again as the holder, which locks the file,
 * reports and lets go when its input is closed. Meanwhile changes queue up in the store and in a
 * snapshot file beside it; they reach the database through Pump or when a later store opens.
 * IntInFile reads the database directly, to tell what has landed from what is waiting.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreSnapshot.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SqliteIntegrity.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kHolderVariable = "DOORKEEPER_STORE_HOLDER";

// The test program started again as another process that holds the store's write lock (a
// second copy of the game, a backup tool) until the parent closes its input.
[[noreturn]] void RunHolder(const char* file) {
    sqlite3* db = nullptr;
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first write.
    // The report must therefore come after it.
    if (sqlite3_open(file, &db) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportToParent("cannot lock");
        _exit(2);
    }
    ReportToParent("locked");
    // Returns when the parent closes its end of the pipe; the commit then releases the lock before
    // the process exits.
    WaitForParent();
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
}

[[maybe_unused]] const bool kStartedAsHolder = [] {
    if (const char* file = std::getenv(kHolderVariable)) RunHolder(file);
    return false;
}();

// What the file itself holds, read past the store.
int IntInFile(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    // Stays -1 when the key has no row, which is how a test sees that a deletion has landed.
    int value = -1;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
    // SQLITE_STATIC makes no copy, so key must stay valid until the statement has been stepped.
    sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int(select, 0);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return value;
}

class StoreLockTest : public EngineTest {
public:
    // Leaves a finished store with Level 3 and money 1000 on disk. The store closes at the end of
    // the constructor, so each test opens the file afresh.
    StoreLockTest() {
        KeyValueStore store(file);
        store.SetInt("Level", 3);
        store.SetInt("money", 1000);
    }

    TempFolder folder;
    fs::path file = folder / KeyValueStore::kFileName;
    fs::path snapshot = StoreSnapshot(file).file();
};

TEST_F(StoreLockTest, UnderAnotherProcesssLockWritesNeitherWaitNorGetLost) {
    ChildProcess holder(kHolderVariable, file.string());
    // Nothing may touch the store before this line arrives, or the writes could get in ahead of
    // the lock.
    ASSERT_EQ(holder.ReadLine(30), "locked\n");

    Clock::time_point start = Clock::now();
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(store.GetInt("Level"), 3) << "reading is not held up by the lock";
        for (int level = 4; level <= 40; ++level) {
            // False means that the change has not reached the file; GetInt still returns the new
            // value from this run.
            EXPECT_FALSE(store.SetInt("Level", level));
            store.Pump();
        }
        store.SetInt("money", 2000);
        EXPECT_TRUE(store.queued());
        EXPECT_EQ(store.GetInt("Level"), 40);
    }
    // Open, 38 writes (each keeping the snapshot current) and one last try at the end, against
    // 2 s a write before; the margin is for a slow, busy machine.
    EXPECT_LT(Clock::now() - start, 1500ms);
    EXPECT_EQ(log().Count("does not take changes now"), 1);
    EXPECT_EQ(log().Count("the next run takes them from"), 1);
    // The store has closed, but the database still has the old level: the newer one is in the
    // snapshot.
    EXPECT_EQ(IntInFile(file, "Level"), 3);

    {
        // The lock is still held here, so 40 and 2000 can only come from the snapshot.
        KeyValueStore store(file);
        EXPECT_EQ(store.GetInt("Level"), 40) << "a run started under the lock goes on from there";
        EXPECT_EQ(store.GetInt("money"), 2000);
    }
    holder.CloseInput();
    ASSERT_EQ(holder.Wait(), 0);

    {
        // With the lock gone, opening is enough to bring the waiting changes into the database; no
        // Pump is called.
        KeyValueStore store(file);
        EXPECT_EQ(store.GetInt("Level"), 40);
        EXPECT_FALSE(store.queued());
    }
    EXPECT_EQ(IntInFile(file, "Level"), 40);
    EXPECT_EQ(IntInFile(file, "money"), 2000);
    EXPECT_FALSE(fs::exists(snapshot)) << "the snapshot goes once the store has caught up";
    EXPECT_EQ(SqliteIntegrityCheck(file), "ok");
}

TEST_F(StoreLockTest, QueuedChangesLandOnceTheLockIsReleasedDuringTheRun) {
    // Opened before the holder starts, so here the lock arrives in the middle of a run.
    KeyValueStore store(file);
    {
        ChildProcess holder(kHolderVariable, file.string());
        ASSERT_EQ(holder.ReadLine(30), "locked\n");
        // Level is set twice with a deletion in between: the last value, 5, must win, and the
        // deletion must wait its turn as well.
        store.SetInt("Level", 4);
        store.DeleteKey("money");
        store.SetInt("Level", 5);
        EXPECT_TRUE(store.queued());
        EXPECT_TRUE(fs::exists(snapshot));
        holder.CloseInput();
        ASSERT_EQ(holder.Wait(), 0);
    }
    // Pump does not say when it will try again, so it is called every 10 ms until the queue is
    // empty, for 5 seconds at the longest.
    for (Clock::time_point give_up = Clock::now() + 5s; store.queued() && Clock::now() < give_up;) {
        store.Pump();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(store.queued());
    EXPECT_EQ(IntInFile(file, "Level"), 5);
    EXPECT_EQ(IntInFile(file, "money"), -1) << "the deletion landed too";
    EXPECT_FALSE(fs::exists(snapshot));
    EXPECT_EQ(log().Count("the waiting changes reached"), 1);
}

}  // namespace
}  // namespace engine::testing
