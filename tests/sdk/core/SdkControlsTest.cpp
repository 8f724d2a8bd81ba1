/*
 * Covers the two sources of SDK settings: named controls, which are declared with a default and
 * then changed by name, and JSON configuration files read from a root folder. Both are static, so
 * the tests use control names of their own and put the configuration root back when they have
 * moved it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sdk/core/SdkConfig.h"
#include "sdk/core/SdkControls.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempPath.h"

namespace sdk {
namespace {

class SdkCoreTest : public engine::testing::EngineTest {};

TEST_F(SdkCoreTest, ControlsAreDeclaredThenAssignedByName) {
    SdkControls::Declare("test.fill", "1", "share of requests that fill");
    SdkControls::Declare("test.fill", "9", "a second declaration is ignored");
    EXPECT_EQ(SdkControls::GetNumber("test.fill"), 1.0);
    std::string error;
    ASSERT_TRUE(SdkControls::Assign("test.fill=0.25", error)) << error;
    EXPECT_EQ(SdkControls::GetNumber("test.fill"), 0.25);
    // Assign refuses an undeclared name and, below, text without an equals sign, but it does not
    // judge the value: "lots" is accepted and only reading it as a number falls back to the
    // declared 1, not to the earlier 0.25.
    EXPECT_FALSE(SdkControls::Assign("test.nothing=1", error));
    EXPECT_NE(error.find("unknown control 'test.nothing'"), std::string::npos);
    EXPECT_FALSE(SdkControls::Assign("test.fill", error));
    ASSERT_TRUE(SdkControls::Assign("test.fill=lots", error));
    EXPECT_EQ(SdkControls::GetNumber("test.fill"), 1.0) << "an unparsable number reads the default";
    SdkControls::ResetToDefaults();
    EXPECT_EQ(SdkControls::Get("test.fill"), "1");
}

TEST_F(SdkCoreTest, ConfigFilesAreReadByPlainName) {
    auto dir = engine::testing::UniqueTempPath("doorkeeper-sdkconfig-test");
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "good.json") << R"({"keys": {"sdk": "abc"}})";
    std::ofstream(dir / "broken.json") << "{ nope";
    std::string previous = SdkConfig::Root();
    SdkConfig::SetRoot(dir.string());
    EXPECT_EQ(SdkConfig::String("good", "/keys/sdk"), "abc");
    EXPECT_EQ(SdkConfig::String("good", "/keys/none", "fallback"), "fallback");
    EXPECT_TRUE(SdkConfig::Load("broken").empty());
    EXPECT_TRUE(SdkConfig::Load("../good").empty());
    EXPECT_TRUE(log().Contains("not a JSON object"));
    // An absent file would also load as empty; the log line shows that "../good" was refused for
    // its name.
    EXPECT_TRUE(log().Contains("not a plain name"));
    SdkConfig::SetRoot(previous);
    std::filesystem::remove_all(dir);
}

// A game moved out of the tree still finds its keys and ad units: config/ beside the executable
// comes first.
TEST_F(SdkCoreTest, TheConfigFolderBesideTheExecutableComesFirst) {
    std::filesystem::path dir = engine::testing::UniqueTempPath("doorkeeper-installed");
    std::filesystem::create_directories(dir);
    std::filesystem::path executable = dir / "doorkeeper";
    // There is no config folder beside the executable yet, so this falls back to the folder that
    // holds ads.json, the same one an empty executable path gives.
    std::string source = SdkConfig::DefaultRoot(executable);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(source) / "ads.json")) << source;
    EXPECT_EQ(SdkConfig::DefaultRoot({}), source);

    std::filesystem::create_directories(dir / "config");
    // The same call now answers differently, so the choice has to be made from the disk each time.
    EXPECT_EQ(SdkConfig::DefaultRoot(executable), (dir / "config").string());
    std::filesystem::remove_all(dir);
}

TEST_F(SdkCoreTest, TheVersionMovesWithEveryChange) {
    SdkControls::Declare("test.version", "a", "a control for this test");
    unsigned before = SdkControls::Version();
    SdkControls::Set("test.version", "b");
    unsigned afterSet = SdkControls::Version();
    // Only inequality is promised: a reader compares versions to notice a change and should not
    // rely on their order.
    EXPECT_NE(afterSet, before);
    SdkControls::ResetToDefaults();
    EXPECT_NE(SdkControls::Version(), afterSet);
}

}  // namespace
}  // namespace sdk
