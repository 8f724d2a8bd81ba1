/*
 * Checks how the data and state folders are derived from environment variables, how an explicitly
 * set data folder overrides them, and how folders are created on disk. The path rules are tested
 * with a made-up environment handed in as a lookup function, so the real variables play no part;
 * creation is tested in a temporary folder.
 */
#include "engine/platform/DataFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/engine/storage/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

DataFolders WithEnvironment(std::map<std::string, std::string> variables) {
    // The map is captured by copy because the lookup outlives this call. A missing variable gives
    // nullopt, which stays distinct from one that is set but empty.
    return DataFolders([variables](const char* name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    });
}

TEST(DataFolders, FollowTheXdgRules) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        const char* data;
        const char* state;
    };
    // An XDG variable counts when it holds an absolute path; empty and relative values lead back
    // to the defaults under HOME.
    const Case cases[] = {
        {"defaults under home",
         {{"HOME", "/home/ann"}},
         "/home/ann/.local/share/doorkeeper",
         "/home/ann/.local/state/doorkeeper"},
        {"variables set",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_STATE_HOME", "/state"}},
         "/data/doorkeeper",
         "/state/doorkeeper"},
        {"empty variables are ignored",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_STATE_HOME", ""}},
         "/home/ann/.local/share/doorkeeper",
         "/home/ann/.local/state/doorkeeper"},
        {"relative variables are ignored",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "./state"}},
         "/home/ann/.local/share/doorkeeper",
         "/home/ann/.local/state/doorkeeper"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DataFolders folders = WithEnvironment(each.environment);
        EXPECT_EQ(folders.dataDir(), fs::path(each.data));
        EXPECT_EQ(folders.stateDir(), fs::path(each.state));
    }
}

TEST(DataFolders, WithoutAUsableHomeTheAccountsHomeIsUsed) {
    for (const char* home : {"", "relative/home"}) {
        DataFolders folders = WithEnvironment({{"HOME", home}});
        // The account's home differs between machines, so the test checks that the path is
        // absolute and ends in the right name.
        EXPECT_TRUE(folders.dataDir().is_absolute()) << folders.dataDir();
        EXPECT_EQ(folders.dataDir().filename(), "doorkeeper");
    }
}

TEST(DataFolders, TheCommandLineFolderWins) {
    DataFolders folders = WithEnvironment({{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}});
    // The path is normalised: run-1/.. cancels out and leaves /tmp/run-2.
    folders.setDataDir("/tmp/run-1/../run-2");
    EXPECT_EQ(folders.dataDir(), fs::path("/tmp/run-2"));
    // A relative folder is taken from the current directory, and the name doorkeeper is not
    // appended. The state folder keeps following the environment.
    folders.setDataDir("saves");
    EXPECT_EQ(folders.dataDir(), fs::current_path() / "saves");
    EXPECT_EQ(folders.stateDir(), fs::path("/home/ann/.local/state/doorkeeper"));
}

class DataFoldersEnsureTest : public EngineTest {};

TEST_F(DataFoldersEnsureTest, EnsureMakesFoldersAndReportsWhatItCannotMake) {
    TempFolder root;
    EXPECT_TRUE(DataFolders::Ensure(root / "a" / "b" / "doorkeeper"));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "doorkeeper"));
    // A folder that already exists counts as success.
    EXPECT_TRUE(DataFolders::Ensure(root / "a"));
    std::ofstream(root / "file") << "x";
    // A plain file in the place of the folder, or of its parent, makes the call fail, with one log
    // line for each.
    EXPECT_FALSE(DataFolders::Ensure(root / "file"));
    EXPECT_FALSE(DataFolders::Ensure(root / "file" / "below"));
    EXPECT_EQ(log().Count("cannot create the folder"), 2);
}

}  // namespace
}  // namespace engine::testing
