#include "engine/tween/TextReveal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct RevealCase {
    const char* from;
    const char* to;
    bool richText;
    std::vector<std::string> steps;  // Compose(0), Compose(1), ...
};

TEST(TextRevealTest, NewCharactersReplaceOldOnesAndMarkupStaysWhole) {
    std::vector<RevealCase> cases = {
        {"", "abc", false, {"", "a", "ab", "abc"}},
        // The last step is the new text alone, also when it is the shorter one.
        {"9999", "10", false, {"9999", "1999", "1099", "109", "10"}},
        // Multi-byte characters are never split.
        {"", "°C", false, {"", "°", "°C"}},
        // Tags count as no characters and every tag is kept, so markup stays balanced.
        {"", "<b>12</b>", true, {"<b></b>", "<b>1</b>", "<b>12</b>"}},
        {"<color=red>45</color>",
         "7",
         true,
         {"<color=red>45</color>", "7<color=red>5</color>", "7"}},
        // Without rich text a tag is ordinary text; a lone '<' is a character either way.
        {"", "<i>", false, {"", "<", "<i", "<i>"}},
        {"", "a<b", true, {"", "a", "a<", "a<b"}},
    };
    TextReveal reveal;
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.to);
        reveal.Reset(c.from, c.to, c.richText);
        ASSERT_EQ(reveal.length() + 1, static_cast<int>(c.steps.size()));
        for (int i = 0; i <= reveal.length(); ++i)
            EXPECT_EQ(reveal.Compose(i), c.steps[i]);
    }
}

}  // namespace
}  // namespace engine
