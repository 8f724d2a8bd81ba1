/*
 * Feeds short scripts to the parser as text and checks both outcomes: the list of parsed lines
 * with their timing, verb and argument, or the exact error message. The file name passed in serves
 * only as the prefix of the errors.
 */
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
    // The comment line and the blank line produce no entries, so six lines of text give four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].when, ScriptLine::When::At);
    EXPECT_FLOAT_EQ(lines[0].seconds, 2.5f);
    EXPECT_EQ(lines[0].argument, "StampGreen");
    EXPECT_EQ(lines[1].when, ScriptLine::When::After);
    EXPECT_EQ(lines[1].verb, ScriptLine::Verb::Press);
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[2].level, 2);
    // For a wait, the seconds field holds the duration, where for "at" and "after" it holds the
    // time of the prefix. The trailing comment is cut off before the number is read.
    EXPECT_FLOAT_EQ(lines[3].seconds, 1.5f);
}

TEST(InputScriptTest, KnowsTheWordsOfEveryScreen) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(
        ParseInputScript("press settings\npress controls\npress bind-grab\nkey H\npress restore\n"
                         "press controls-close\npress music\npress sfx\npress vibration\n"
                         "press privacy\npress reset\npress close\npress ok\npress skip\n"
                         "move left 1.5\nafter 2 move forward 0.5\nkey Tab\naim head\n"
                         "take loose\ntake StampGreen\n",
                         "s.txt", lines, error))
        << error;
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[3].verb, ScriptLine::Verb::Key);
    EXPECT_EQ(lines[14].verb, ScriptLine::Verb::Move);
    EXPECT_EQ(lines[14].argument, "left");
    EXPECT_FLOAT_EQ(lines[14].moveSeconds, 1.5f);
    EXPECT_EQ(lines[15].when, ScriptLine::When::After);
    // A timed move carries two numbers, which is why its duration has a field of its own: "after 2
    // move forward 0.5" gives 2 in seconds and 0.5 in moveSeconds.
    EXPECT_FLOAT_EQ(lines[15].seconds, 2.0f);
    EXPECT_FLOAT_EQ(lines[15].moveSeconds, 0.5f);
    EXPECT_EQ(lines[17].verb, ScriptLine::Verb::Aim);
    EXPECT_EQ(lines[18].verb, ScriptLine::Verb::Take);
    EXPECT_EQ(lines[19].argument, "StampGreen");
}

TEST(InputScriptTest, BadLinesFailNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"press jump", "s.txt:1: unknown button 'jump'"},
        {"look moon", "s.txt:1: unknown look target 'moon'"},
        {"at x press use", "s.txt:1: 'at' needs seconds from 0 to 86400 (a day), not 'x'"},
        {"at -1 press use", "s.txt:1: 'at' needs seconds from 0 to 86400 (a day), not '-1'"},
        {"at 86401 press use", "s.txt:1: 'at' needs seconds from 0 to 86400 (a day), not '86401'"},
        {"after 1e9 press use",
         "s.txt:1: 'after' needs seconds from 0 to 86400 (a day), not '1e9'"},
        {"wait 90000", "s.txt:1: wait needs seconds from 0 to 86400 (a day), not '90000'"},
        {"press gr\x1b[2Jab", "s.txt:1: unknown button 'gr\\x1b[2Jab'"},
        {"look \x07", "s.txt:1: unknown look target '\\x07'"},
        {"aim none", "s.txt:1: unknown look target 'none'"},
        {"take visitor", "s.txt:1: take needs loose or an item on the counter, not 'visitor'"},
        {"move up 2", "s.txt:1: move needs a direction (forward back left right), not 'up'"},
        {"move left", "s.txt:1: move needs seconds from 0 to 86400 (a day), not ''"},
        {"move left 2 now", "s.txt:1: unexpected 'now' after the command"},
        {"key Hyper", "s.txt:1: unknown key 'Hyper'"},
        {"press bind-fly", "s.txt:1: unknown button 'bind-fly'"},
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
        // The comparison is exact, so rewording a parser message means changing the table too.
        EXPECT_EQ(error, message) << text;
    }
}

}  // namespace
