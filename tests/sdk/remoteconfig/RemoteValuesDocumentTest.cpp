/*
 * Checks how a JSON document is turned into an ordered list of text values, and how such text is
 * later read as a number or a boolean. Parsing decides the structure and refuses whole documents;
 * type errors surface later, when a ConfigValue is converted, as an SdkError.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/analytics/SdkError.h"
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/RemoteValuesDocument.h"

namespace sdk {
namespace {

TEST(RemoteValuesDocumentTest, ValuesBecomeTextInDocumentOrder) {
    ConfigValueMap values;
    std::string error;
    ASSERT_TRUE(RemoteValuesDocument::Parse(
        R"({"timerAdDelay": 5, "Device_Settings": {"platform": "Android", "list": [1, 2]},
            "interNoReviveAd": false, "name": "plain text", "ratio": 7.9, "nothing": null,
            "timerAdDelay": 6})",
        values, error))
        << error;
    // The text has seven members, but timerAdDelay occurs twice, which leaves six entries.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[0].first, "timerAdDelay");
    EXPECT_EQ(values[0].second.StringValue(), "6") << "a repeated key keeps its place, last value";
    // Nested objects stay one value, written back as compact JSON with the order of their members
    // kept.
    EXPECT_EQ(values[1].second.StringValue(), R"({"platform":"Android","list":[1,2]})");
    EXPECT_EQ(values[2].second.StringValue(), "false");
    EXPECT_EQ(values[3].second.StringValue(), "plain text");
    EXPECT_EQ(values[4].second.StringValue(), "7.9");
    // A null keeps its entry and reads as empty text, so the key is still present.
    EXPECT_EQ(values[5].second.StringValue(), "");
    EXPECT_EQ(values[0].second.source(), ValueSource::Remote);
}

TEST(RemoteValuesDocumentTest, AnythingButAnObjectIsRefused) {
    // The 100 brackets are balanced and have an array on top, yet the expected reason is depth, so
    // depth is judged before the top-level type. The 80 inside an object make 81 levels. The last
    // text is kMaxBytes plus the nine characters around it.
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "not valid JSON"},
        {"{\"a\": 1", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"{\"a\": \"\xff\"}", "not valid JSON"},
        {std::string(100, '[') + std::string(100, ']'), "nested deeper"},
        {"{\"a\": " + std::string(80, '[') + std::string(80, ']') + "}", "nested deeper"},
        {"{\"a\": \"" + std::string(RemoteValuesDocument::kMaxBytes, 'x') + "\"}", "larger"},
    };
    for (const Case& c : cases) {
        // The map starts with an entry so that the check below proves a refused document empties
        // it, rather than leaving old values behind.
        ConfigValueMap values{{"left", ConfigValue("over", ValueSource::Remote)}};
        std::string error;
        EXPECT_FALSE(RemoteValuesDocument::Parse(c.text, values, error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(values.empty());
    }
}

TEST(ConfigValueTest, ConversionsAcceptTheirTypeAndThrowOtherwise) {
    struct NumberCase {
        const char* text;
        double value;
    } numbers[] = {{"7.9", 7.9}, {" -3 ", -3.0}, {"+2", 2.0}, {"1e3", 1000.0}, {"0", 0.0}};
    for (const NumberCase& c : numbers)
        EXPECT_EQ(ConfigValue(c.text, ValueSource::Remote).DoubleValue(), c.value) << c.text;
    // The whole text has to be a finite decimal number: "7s" has a tail, "1e999" overflows a
    // double, and "nan", "inf" and "0x10" are refused although strtod would take them.
    for (const char* text : {"", "soon", "7s", "nan", "inf", "1e999", "0x10", "--1"})
        EXPECT_THROW(ConfigValue(text, ValueSource::Remote).DoubleValue(), SdkError) << text;

    for (const char* text : {"true", "TRUE", "1", "yes", " on "})
        EXPECT_TRUE(ConfigValue(text, ValueSource::Remote).BooleanValue()) << text;
    for (const char* text : {"false", "False", "0", "no", "off"})
        EXPECT_FALSE(ConfigValue(text, ValueSource::Remote).BooleanValue()) << text;
    // Numbers other than 0 and 1 are no booleans, and "truely" shows that a matching start is not
    // enough.
    for (const char* text : {"", "2", "maybe", "truely"})
        EXPECT_THROW(ConfigValue(text, ValueSource::Remote).BooleanValue(), SdkError) << text;
}

}  // namespace
}  // namespace sdk
