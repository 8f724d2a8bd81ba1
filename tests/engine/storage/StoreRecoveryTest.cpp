/*
 * Checks what a store does when its path holds something it cannot use. Each entry of kBadStores
 * puts one kind of bad thing in place, and the parameterized test expects it to be moved aside
 * unchanged and a fresh store to take over. The edge tests cover the cases with another outcome:
 * an empty file, a journal that is a FIFO, a read-only folder, a folder that cannot be made and a
 * store locked by someone else. Nearly all compare the files and the log afterwards.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    // Existing content is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& file) {
    // A file that cannot be opened reads as an empty string; the test below relies on this when
    // there is no journal.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Garbage(size_t size) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// One way to spoil the path: make is called with the store's path before any store under test
// opens it, and name becomes part of the test's name.
struct BadStore {
    const char* name;
    std::function<void(const fs::path&)> make;
};

const BadStore kBadStores[] = {
    {"GarbageBytes", [](const fs::path& file) { WriteFile(file, Garbage(4096)); }},
    {"GarbageWithAStaleJournal",
     [](const fs::path& file) {
         WriteFile(file, Garbage(4096));
         WriteFile(file.string() + "-wal", Garbage(8192));
     }},
    {"TruncatedStore",
     [](const fs::path& file) {
         {
             // The inner block closes the store before the file is cut. The values alone come to
             // 300 × 200 = 60000 bytes, so half the file loses many pages while the header stays
             // whole.
             KeyValueStore store(file);
             for (int i = 0; i < 300; ++i)
                 store.SetString(fmt::format("key{}", i), std::string(200, 'v'));
         }
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"DirectoryInItsPlace",
     [](const fs::path& file) {
         fs::create_directories(file);
         WriteFile(file / "inside.txt", "keep me");
     }},
    {"BrokenHeader",
     [](const fs::path& file) {
         // The length is given because the text contains zero bytes. After the 16 bytes of the
         // SQLite signature come two for the page size, here 7, which is not a size SQLite
         // accepts.
         std::string header("SQLite format 3\0\x00\x07", 18);
         WriteFile(file, header + Garbage(1024 - header.size()));
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
         // The table has the store's name but other columns, so finding the name is not enough to
         // accept the file.
         RawSql(file,
                "CREATE TABLE prefs(name TEXT, score INTEGER); "
                "INSERT INTO prefs VALUES('high', 99);");
     }},
    {"AnotherProgramsTablesOnly",
     [](const fs::path& file) {
         RawSql(file,
                "CREATE TABLE scores(name TEXT, points INTEGER); "
                "INSERT INTO scores VALUES('ada', 7);");
     }},
    {"OurTableBesideAnotherProgramsTables",
     [](const fs::path& file) {
         { KeyValueStore(file).SetInt("Level", 4); }
         // Our own table is in order here and holds a level, yet the foreign table next to it is
         // expected to have the whole file set aside.
         RawSql(file, "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('bo');");
     }},
    {"FifoInItsPlace", [](const fs::path& file) { mkfifo(file.c_str(), 0600); }},
};

// GoogleTest finds this by its name and shows the case's name in messages instead of the raw bytes
// of the struct.
void PrintTo(const BadStore& store, std::ostream* out) {
    *out << store.name;
}

class StoreRecoveryTest : public EngineTest, public ::testing::WithParamInterface<BadStore> {
public:
    TempFolder folder;
    fs::path file = folder / KeyValueStore::kFileName;
};

TEST_P(StoreRecoveryTest, UnusableFileIsSetAsideAndAFreshStoreStarts) {
    GetParam().make(file);
    // Only a regular file is read for the comparison: reading a FIFO without a writer would block.
    // All this is noted before the store opens, because opening moves things.
    bool wasFile = fs::is_regular_file(file);
    fs::file_type type = fs::symlink_status(file).type();
    std::string original = wasFile ? ReadFile(file) : std::string();
    std::string journal = ReadFile(file.string() + "-wal");

    fs::path aside;
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.persistent());
        ASSERT_TRUE(store.setAsideFile());
        // Copied out, since the path belongs to a store that ends with this block.
        aside = *store.setAsideFile();
        EXPECT_EQ(store.size(), 0);
        EXPECT_EQ(store.GetInt("Level", 1), 1);
        EXPECT_TRUE(store.SetInt("Level", 5));
    }
    EXPECT_EQ(log().Count("is not a usable store"), 1);
    EXPECT_EQ(aside.parent_path(), folder.path());
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(aside.filename().string().rfind("store.sqlite.corrupt-", 0), 0u) << aside;
    EXPECT_EQ(fs::symlink_status(aside).type(), type);
    if (wasFile) {
        // The strings are compared inside EXPECT_TRUE, so that a failure does not print thousands
        // of random bytes.
        EXPECT_TRUE(ReadFile(aside) == original) << "the set-aside file differs";
    } else if (type == fs::file_type::directory) {
        EXPECT_EQ(ReadFile(aside / "inside.txt"), "keep me");
    }
    if (!journal.empty()) {
        // The journal moves along under the new name, so that it stays with its database and the
        // fresh store does not meet it.
        EXPECT_TRUE(ReadFile(aside.string() + "-wal") == journal) << "the journal was not kept";
    }

    // The next run finds the fresh store healthy: nothing is set aside again and the level of 5 is
    // there.
    KeyValueStore again(file);
    EXPECT_FALSE(again.setAsideFile());
    EXPECT_EQ(again.GetInt("Level"), 5);
}

// The last argument names each test after its case instead of a number. GoogleTest allows only
// letters, digits and underscores in such names, so new entries must keep to that.
INSTANTIATE_TEST_SUITE_P(Kinds, StoreRecoveryTest, ::testing::ValuesIn(kBadStores),
                         [](const auto& info) { return std::string(info.param.name); });

class StoreRecoveryEdgeTest : public EngineTest {
public:
    TempFolder folder;
    fs::path file = folder / KeyValueStore::kFileName;
};

TEST_F(StoreRecoveryEdgeTest, EverySetAsideFileIsKeptWhenItHappensTwiceInASecond) {
    WriteFile(file, "first");
    // The path is copied before the temporary store closes at the end of the statement.
    fs::path first = *KeyValueStore(file).setAsideFile();
    // That store left a fresh database at the path. It is removed with its companion files, so
    // that the second bad file stands there alone.
    fs::remove(file);
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    WriteFile(file, "second bad file, long enough to be looked at");
    fs::path second = *KeyValueStore(file).setAsideFile();
    // Were the two names the same, the second move would replace the first file.
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadFile(first), "first");
    EXPECT_EQ(ReadFile(second), "second bad file, long enough to be looked at");
}

TEST_F(StoreRecoveryEdgeTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    WriteFile(file, "");
    KeyValueStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.setAsideFile());
    // A new, empty file is ordinary, so not even a message is expected.
    EXPECT_EQ(log().Count("Storage:"), 0);
}

// A FIFO beside the store would block SQLite for ever; it alone goes, and the store is used.
TEST_F(StoreRecoveryEdgeTest, AFifoInPlaceOfAJournalIsMovedAsideAndTheStoreKept) {
    KeyValueStore(file).SetInt("Level", 6);
    // mkfifo fails if the name exists, so this also needs the store above to have closed and taken
    // its journal with it.
    ASSERT_EQ(mkfifo((file.string() + "-wal").c_str(), 0600), 0);
    KeyValueStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.GetInt("Level"), 6);
    EXPECT_EQ(log().Count("is not a regular file"), 1);
    // Writing must work as well: the store makes a proper journal once the FIFO has been moved.
    EXPECT_TRUE(store.SetInt("Level", 7));
}

// Root may write anywhere whatever the permissions say, so a read-only folder is tried as an
// ordinary user: `body` runs in a child process, as "nobody" when this process is root, and its
// answer comes back on a pipe.
std::string AsOrdinaryUser(const std::function<std::string()>& body) {
    int answer[2];
    if (pipe(answer) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        // The group is changed first, because after setuid the process no longer has the right to
        // do it. If either fails, the child leaves without an answer.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        // The body works on the child's copy of memory, so what it changes, the log included, is
        // unknown to the parent. Whatever a test wants to know must be in this text.
        std::string text = body();
        ssize_t written = write(answer[1], text.data(), text.size());
        // _exit skips the destructors and exit handlers, so the child neither removes the parent's
        // temporary folder nor runs the rest of the tests.
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 3);
    }
    // The parent's own writing end has to be closed, or the read below would never see the end of
    // the data.
    close(answer[1]);
    std::string text;
    char buffer[256];
    // Reads to the end before waiting for the child; the other way round, an answer larger than
    // the pipe would leave both waiting for each other.
    for (ssize_t count; (count = read(answer[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(count));
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text;
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(StoreRecoveryEdgeTest, AReadOnlyFolderIsReadAndLeftAsItWas) {
    {
        KeyValueStore store(file);
        store.SetInt("Level", 7);
        store.SetInt("money", 2500);
    }
    std::vector<std::string> before = Listing(folder.path());
    // Read and execute for everyone lets the child enter the folder and open files as another
    // user, but not create any there.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string seen = AsOrdinaryUser([&] {
        KeyValueStore store(file);
        store.SetInt("Level", 8);
        // The child's SetInt changes the level to 8 for its own run. That the file still has 7 is
        // checked further down.
        return fmt::format("level {} money {} read-only {} aside {} said {}", store.GetInt("Level"),
                           store.GetInt("money"), store.readOnly(), bool(store.setAsideFile()),
                           log().Count("may not be written"));
    });
    // The rights are given back before the assertions, so that the folder can be written to and
    // cleaned up again.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(seen, "level 8 money 2500 read-only true aside false said 1");
    EXPECT_EQ(Listing(folder.path()), before);
    EXPECT_EQ(KeyValueStore(file).GetInt("Level"), 7);
}

// A folder that cannot be made leaves nothing to set aside: the run keeps values in memory.
TEST_F(StoreRecoveryEdgeTest, UnwritableFolderKeepsValuesInMemory) {
    WriteFile(folder / "blocker", "a file where the folder should be");
    // The parent of this path is a regular file, so neither the folder nor the store can be
    // created.
    KeyValueStore store(folder / "blocker" / KeyValueStore::kFileName);
    EXPECT_FALSE(store.persistent());
    EXPECT_FALSE(store.setAsideFile());
    EXPECT_EQ(log().Count("values are kept in memory"), 1);
    EXPECT_TRUE(store.SetInt("Level", 3));
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_EQ(ReadFile(folder / "blocker"), "a file where the folder should be");
}

// Another process holding the store locked says nothing about the file: it must not be set aside
// (that would lose the other process's progress on the next start).
TEST_F(StoreRecoveryEdgeTest, AStoreLockedByAnotherProcessIsLeftAlone) {
    KeyValueStore(file).SetInt("Level", 9);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // Exclusive locking mode, set before the first access, keeps other connections from reading
    // too. The holder in StoreLockTest blocks only writers, which is why the store stays
    // persistent there and not here.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.persistent());
        EXPECT_FALSE(store.setAsideFile());
        // The file could not be read, so the run starts empty in memory and the default comes
        // back.
        EXPECT_EQ(store.GetInt("Level", 1), 1);
    }
    // The holder must let go and close before the file is read again; the level of 9 then shows
    // that nothing was overwritten.
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(KeyValueStore(file).GetInt("Level"), 9);
    // One entry is left, the store itself: no set-aside copy and no journal.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace engine::testing
