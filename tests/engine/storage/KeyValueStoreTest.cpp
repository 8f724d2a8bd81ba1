/*
 * Checks that what is set in a KeyValueStore is what the next run reads from its SQLite file. The
 * fixture holds one store on a file in a temporary folder, and Reopen closes it and opens the file
 * again, which stands for a restart. Tests set values, reopen and compare; one writes rows with
 * SQLite directly to see how the store loads what it would not write itself. The last test uses a
 * store without a file.
 */
#include "engine/storage/KeyValueStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <string>

#include "tests/engine/storage/TempFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SqliteIntegrity.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public EngineTest {
public:
    // The path goes through a folder "data" that does not exist yet, so opening the store has to
    // create it.
    KeyValueStoreTest() : file(folder / "data" / KeyValueStore::kFileName) { Reopen(); }

    // What the next run of the game would see.
    KeyValueStore& Reopen() {
        // The old store is destroyed before the new one opens, so that the two never share the
        // file and whatever closing does has been done. References from an earlier Reopen are dead
        // after this.
        store.reset();
        store = std::make_unique<KeyValueStore>(file);
        return *store;
    }

    std::string IntegrityOfFile() {
        // The store is closed for the check and stays null, so a test must call Reopen before
        // using it again.
        store.reset();
        return engine::testing::SqliteIntegrityCheck(file);
    }

    // The order of these members matters: file is built from folder, and on destruction the store
    // closes before the folder goes.
    TempFolder folder;
    fs::path file;
    std::unique_ptr<KeyValueStore> store;
};

TEST_F(KeyValueStoreTest, CreatesItsFolderAndFile) {
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->file(), file);
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(store->setAsideFile());
}

TEST_F(KeyValueStoreTest, ValuesOfEachTypeSurviveReopening) {
    using namespace std::string_literals;
    // The s suffix keeps the text's full length; as a plain C string it would end at the zero
    // byte.
    const std::string awkward = "line\nbreak, 'quote\", \xc3\xa9t\xc3\xa9 and a \0 byte"s;
    store->SetInt("Level", 12);
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetFloat("volume", 0.1f);
    store->SetFloat("negative", -1234.5678f);
    store->SetString("name", awkward);
    store->SetString("empty", "");

    KeyValueStore& again = Reopen();
    EXPECT_EQ(again.GetInt("Level"), 12);
    EXPECT_EQ(again.GetInt("min"), INT_MIN);
    EXPECT_EQ(again.GetInt("max"), INT_MAX);
    // Compared exactly, not approximately: a float must come back as the same value it went in.
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("negative"), -1234.5678f);
    EXPECT_EQ(again.GetString("name"), awkward);
    // An empty string is a stored value, not a missing key, so the default must not show.
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.GetString("empty", "default"), "");
    EXPECT_EQ(again.size(), 7);
}

TEST_F(KeyValueStoreTest, MissingKeysReadTheirDefaults) {
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetFloat("Level", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("Level", "none"), "none");
}

TEST_F(KeyValueStoreTest, AValueAskedForAsAnotherTypeReadsTheDefault) {
    store->SetInt("int", 1);
    store->SetFloat("float", 1.0f);
    store->SetString("string", "1");
    // The first pass reads the store that took the values, the second one that has loaded them
    // from the file, so both must keep the types apart.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "while open" : "after reopening");
        EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(store->GetString("int", "d"), "d");
        EXPECT_EQ(store->GetInt("float", -1), -1);
        EXPECT_EQ(store->GetString("float", "d"), "d");
        EXPECT_EQ(store->GetInt("string", -1), -1);
        EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);
        EXPECT_TRUE(store->HasKey("int") && store->HasKey("float") && store->HasKey("string"));
        Reopen();
    }
}

TEST_F(KeyValueStoreTest, SettingAnotherTypeReplacesTheValue) {
    store->SetInt("money", 100);
    store->SetString("money", "a lot");
    KeyValueStore& again = Reopen();
    // The default shows that the number is gone, and the size of 1 that the key has no second row
    // for its old type.
    EXPECT_EQ(again.GetInt("money", -1), -1);
    EXPECT_EQ(again.GetString("money"), "a lot");
    EXPECT_EQ(again.size(), 1);
}

TEST_F(KeyValueStoreTest, DeletionsAreWrittenThrough) {
    store->SetInt("Music", 0);
    store->SetInt("Sfx", 0);
    store->SetInt("Level", 3);
    store->DeleteKey("Music");
    // Deleting a key that does not exist must leave the others alone.
    store->DeleteKey("never set");
    // Reopen replaces the object behind store, so the lines after this one read the reloaded
    // values.
    EXPECT_FALSE(Reopen().HasKey("Music"));
    EXPECT_EQ(store->GetInt("Music", 1), 1);
    EXPECT_EQ(store->GetInt("Level"), 3);

    store->DeleteAll();
    EXPECT_EQ(store->size(), 0);
    EXPECT_EQ(Reopen().size(), 0);
    EXPECT_EQ(store->GetInt("Level", 1), 1);
}

// Keys and values are bound, so SQL in them is only text.
TEST_F(KeyValueStoreTest, SqlInKeysAndValuesIsStoredAsText) {
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string value = "'; DELETE FROM prefs; --";
    store->SetInt("Level", 4);
    store->SetString(key, value);
    // If this text were run as SQL, its condition would hold for each row and empty the table; the
    // size of 2 below shows that it did not.
    store->DeleteKey("' OR 1=1 --");
    KeyValueStore& again = Reopen();
    EXPECT_EQ(again.GetString(key), value);
    EXPECT_EQ(again.GetInt("Level"), 4);
    EXPECT_EQ(again.size(), 2);
}

TEST_F(KeyValueStoreTest, FilePassesTheIntegrityCheckAfterUse) {
    // The remainders make the rounds overwrite the same few keys with strings of growing length,
    // up to 49 × 40 = 1960 bytes, mixed with deletions, one full wipe and a reopening every tenth
    // round.
    for (int round = 0; round < 50; ++round) {
        store->SetInt("Level", round);
        store->SetFloat(fmt::format("f{}", round % 7), round * 0.5f);
        store->SetString(fmt::format("s{}", round % 5), std::string(round * 40, 'x'));
        if (round % 9 == 0) store->DeleteKey(fmt::format("f{}", round % 7));
        if (round == 30) store->DeleteAll();
        if (round % 10 == 0) Reopen();
    }
    EXPECT_EQ(IntegrityOfFile(), "ok");
}

// Another writer may leave numbers wider than the store's 32-bit integers and floats, or
// thousands of rows of the wrong kind: the numbers clamp to the nearest that fit instead of
// keeping their low bits, and everything found is said in one line.
TEST_F(KeyValueStoreTest, NumbersTooWideClampAndBadRowsAreSummedUpOnce) {
    // Closed first, so that the connection below has the file to itself. The table is there
    // because the fixture's store created it.
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The second column is the type: 0 for an integer, 1 for a float. 4294967303 is 2^32 + 7, so
    // keeping the low 32 bits would give a believable 7; 2^40 would give 0.
    std::string sql =
        "BEGIN; INSERT INTO prefs VALUES('Level', 0, 4294967303), ('money', 0, 1099511627776), "
        "('low', 0, -1099511627776), ('huge', 1, -1e300), ('fine', 0, 12);";
    // These rows claim to be integers but hold text. They join the transaction begun above, which
    // spares a commit for each of the 10000 rows.
    for (int row = 0; row < 10000; ++row)
        sql += fmt::format("INSERT INTO prefs VALUES('bad{}', 0, 'text');", row);
    ASSERT_EQ(sqlite3_exec(db, (sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    KeyValueStore& again = Reopen();
    EXPECT_EQ(again.GetInt("Level"), INT_MAX);
    EXPECT_EQ(again.GetInt("money"), INT_MAX);
    EXPECT_EQ(again.GetInt("low"), INT_MIN);
    EXPECT_EQ(again.GetFloat("huge"), -FLT_MAX);
    EXPECT_EQ(again.GetInt("fine"), 12);
    // Level, money, low, huge and fine are kept; the bad rows do not count.
    EXPECT_EQ(again.size(), 5);
    EXPECT_EQ(log().Count("Storage:"), 1);
    // The 4 numbers are Level, money, low and huge. The value 12 fits and is not counted.
    EXPECT_EQ(log().Count("10000 unreadable entries were ignored and 4 numbers"), 1);
}

TEST(KeyValueStoreInMemory, KeepsValuesWithoutAFile) {
    KeyValueStore store;
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.file().empty());
    EXPECT_TRUE(store.SetInt("Level", 2));
    EXPECT_TRUE(store.SetString("Level", "two"));
    EXPECT_EQ(store.GetInt("Level", 0), 0);
    EXPECT_EQ(store.GetString("Level"), "two");
    EXPECT_TRUE(store.DeleteKey("Level"));
    EXPECT_FALSE(store.HasKey("Level"));
}

}  // namespace
}  // namespace engine::testing
