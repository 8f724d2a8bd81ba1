// The float form of std::from_chars that the option and remote-value parsers rely on. The
// browser build's old libc++ lacks it and gets it from cmake/web-compat/charconv: the same
// table must hold there as with the desktop's library.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace {

struct Case {
    const char* text;
    std::errc error;
    double value;     // when parsed
    size_t consumed;  // characters read
};

TEST(FloatParsingTest, FromCharsReadsTheGeneralFormatAndStopsWhereItEnds) {
    const Case cases[] = {
        {"1.5", std::errc{}, 1.5, 3},
        {"-2.25e3", std::errc{}, -2250.0, 7},
        {"7", std::errc{}, 7.0, 1},
        {"1.5x", std::errc{}, 1.5, 3},
        {".5", std::errc{}, 0.5, 2},
        {"0x10", std::errc{}, 0.0, 1},  // no hexadecimal prefix in the general format
        {"+1", std::errc::invalid_argument, 0.0, 0},
        {" 1", std::errc::invalid_argument, 0.0, 0},
        {"abc", std::errc::invalid_argument, 0.0, 0},
        {"", std::errc::invalid_argument, 0.0, 0},
        {"1e999", std::errc::result_out_of_range, 0.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string_view text = c.text;
        for (bool single : {false, true}) {
            double value = -1.0;
            std::from_chars_result result{};
            if (single) {
                float narrow = -1.0f;
                result = std::from_chars(text.data(), text.data() + text.size(), narrow);
                value = narrow;
            } else {
                result = std::from_chars(text.data(), text.data() + text.size(), value);
            }
            EXPECT_EQ(result.ec, c.error);
            if (c.error == std::errc{}) {
                EXPECT_EQ(static_cast<size_t>(result.ptr - text.data()), c.consumed);
                EXPECT_NEAR(value, c.value, 1e-4);
            } else if (c.error == std::errc::invalid_argument) {
                EXPECT_EQ(result.ptr, text.data());
                EXPECT_EQ(value, -1.0) << "left unchanged";
            }
        }
    }
}

TEST(FloatParsingTest, InfinityAndNotANumberAreRead) {
    std::string_view inf = "inf", nan = "nan";
    double value = 0.0;
    EXPECT_EQ(std::from_chars(inf.data(), inf.data() + inf.size(), value).ec, std::errc{});
    EXPECT_TRUE(std::isinf(value));
    EXPECT_EQ(std::from_chars(nan.data(), nan.data() + nan.size(), value).ec, std::errc{});
    EXPECT_TRUE(std::isnan(value));
}

}  // namespace
