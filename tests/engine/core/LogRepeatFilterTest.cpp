/*
 * Feeds lines through LogRepeatFilter and compares what reaches the writer. A repeated warning is
 * written the 1st, 10th, 100th and 1000th time and otherwise only counted; its total follows at
 * Finish, or when the filter forgets the message to make room for others. Info lines all pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogRepeatFilter.h"

namespace engine {
namespace {

class LogRepeatFilterTest : public ::testing::Test {
protected:
    void Pass(LogLevel level, const std::string& message) {
        // The writer below uses only level and message, so the first two fields stay zero.
        filter.Pass({0, 0.0, level, message}, write);
    }

    LogRepeatFilter filter;
    std::vector<std::string> written;
    LogRepeatFilter::Writer write = [this](const LogLine& line) {
        written.push_back(std::string(LogLevelName(line.level)) + ": " + line.message);
    };
};

TEST_F(LogRepeatFilterTest, RepeatsAreWrittenAtPowersOfTenAndTheTotalAtTheEnd) {
    for (int i = 0; i < 1234; ++i) {
        Pass(LogLevel::Warning, "Failed to load character data at path: Characters/Character3");
        Pass(LogLevel::Info, "Reached Waiting Visitor");
    }
    // The same text at another level is counted apart from the warnings, and a line seen once gets
    // no total at the end.
    Pass(LogLevel::Error, "Failed to load character data at path: Characters/Character3");
    filter.Finish(write);

    std::vector<std::string> problems;
    int info = 0;
    for (const std::string& line : written) {
        if (line.rfind("info: ", 0) == 0)
            ++info;
        else
            problems.push_back(line);
    }
    EXPECT_EQ(info, 1234) << "info lines are never held back";
    const std::string warning =
        "warning: Failed to load character data at path: Characters/Character3";
    EXPECT_EQ(problems, (std::vector<std::string>{
                            warning,
                            warning + " (10 times so far; repeats are counted, not written)",
                            warning + " (100 times so far; repeats are counted, not written)",
                            warning + " (1000 times so far; repeats are counted, not written)",
                            "error: Failed to load character data at path: Characters/Character3",
                            warning + " (1234 times in all)",
                        }));
}

TEST_F(LogRepeatFilterTest, AForgottenMessageHasItsTotalWrittenFirst) {
    Pass(LogLevel::Warning, "first");
    Pass(LogLevel::Warning, "first");
    for (size_t i = 0; i < LogRepeatFilter::kRemembered; ++i)
        Pass(LogLevel::Warning, "other " + std::to_string(i));
    // With K for kRemembered: "first" once, K others and one total make K + 2 lines. The last of
    // the others pushes "first" out when K lines are written, so the total stands at index K.
    EXPECT_EQ(written.size(), LogRepeatFilter::kRemembered + 2);
    EXPECT_EQ(written[LogRepeatFilter::kRemembered], "warning: first (2 times in all)");
    Pass(LogLevel::Warning, "first");
    EXPECT_EQ(written.back(), "warning: first") << "seen afresh after being forgotten";
}

}  // namespace
}  // namespace engine
