#include "game/autoplay/InputScript.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScriptTest, ReadsTimedAndUntimedLines) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(
        ParseInputScript("# replay\nat 2.5 look StampGreen\n\nafter 0.5 press grab\n"
                         "wait-level 2\nwait 1.5  # settle\n",
                         "s.txt", lines, error))
        << error;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].when, ScriptLine::When::At);
    EXPECT_FLOAT_EQ(lines[0].seconds, 2.5f);
    EXPECT_EQ(lines[0].argument, "StampGreen");
    EXPECT_EQ(lines[1].when, ScriptLine::When::After);
    EXPECT_EQ(lines[1].verb, ScriptLine::Verb::Press);
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[2].level, 2);
    EXPECT_FLOAT_EQ(lines[3].seconds, 1.5f);
}

TEST(InputScriptTest, BadLinesFailNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"press jump", "s.txt:1: unknown button 'jump'"},
        {"look moon", "s.txt:1: unknown look target 'moon'"},
        {"at x press use", "s.txt:1: 'at' needs seconds, not 'x'"},
        {"at -1 press use", "s.txt:1: 'at' needs seconds, not '-1'"},
        {"wait-level 0", "s.txt:1: wait-level needs a level number, not '0'"},
        {"at 2 press use\nat 1 press use", "s.txt:2: 'at 1' comes before an earlier 'at 2'"},
        {"press use now", "s.txt:1: unexpected 'now' after the command"},
        {"at 3 wait 1", "s.txt:1: 'wait' cannot be timed"},
        {"dance", "s.txt:1: unknown command 'dance'"},
        {"at 3", "s.txt:1: a command is missing"},
    };
    for (const auto& [text, message] : cases) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_FALSE(ParseInputScript(text, "s.txt", lines, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

}  // namespace
