/*
 * Checks text measuring, line breaking and size fitting against the default font metrics. Expected
 * widths are taken from the same metrics rather than written as numbers, so the tests hold for
 * relations between sizes, not for exact glyph widths.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// A line is a half-open range of byte offsets into the text, so its length is end minus begin.
std::string Piece(const std::string& text, const TextLine& line) {
    return text.substr(line.begin, line.end - line.begin);
}

TEST(TextLayoutTest, MeasuresTheBoldFaceSoWiderLettersTakeMoreRoom) {
    const FontMetrics& metrics = FontMetrics::Default();
    EXPECT_GT(metrics.Width("WWWW", 20), metrics.Width("iiii", 20) * 2.0f);
    EXPECT_FLOAT_EQ(metrics.Width("Music", 40), metrics.Width("Music", 20) * 2.0f);
    // A broken UTF-8 byte is one unknown character, not a stop or a loop.
    EXPECT_GT(metrics.Width("a\xff", 20), metrics.Width("a", 20));
}

TEST(TextLayoutTest, WrapsAtTheLastSpaceThatFitsAndKeepsNewlines) {
    std::string text = "Watch a short ad and the VIP tips you $1000.\nThanks";
    // One unit of slack keeps rounding from pushing the last word of the phrase onto the next
    // line.
    float width = FontMetrics::Default().Width("Watch a short ad", 30) + 1.0f;
    std::vector<TextLine> lines = TextLayout::Lines(text, 30, width, true);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Piece(text, lines[0]), "Watch a short ad");
    EXPECT_EQ(Piece(text, lines.back()), "Thanks");
    for (const TextLine& line : lines)
        EXPECT_LE(line.width, width);
    // Without wrapping only the newline splits the text, so it gives two lines whatever the width.
    EXPECT_EQ(TextLayout::Lines(text, 30, width, false).size(), 2u);
}

TEST(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenLetters) {
    std::vector<TextLine> lines = TextLayout::Lines("Vibration", 40, 60, true);
    EXPECT_GT(lines.size(), 1u);
    // No line may be empty: each break has to consume at least one letter.
    for (const TextLine& line : lines)
        EXPECT_GT(line.end, line.begin);
}

TEST(TextLayoutTest, ShrinksToFitItsBoxButNotBelowTheMinimum) {
    const std::string title = "Watch a short ad and the VIP tips you $1000.";
    struct Case {
        const char* name;
        Vector2 box;
        float expectAtMost, expectAtLeast;
    } cases[] = {
        {"room enough: the size asked", {2000, 100}, 30, 30},
        {"too little room: smaller, but whole words", {480, 40}, 29.9f, 14},
        {"no room at all: the minimum", {40, 10}, 14, 14},
    };
    for (const Case& c : cases) {
        float size = TextLayout::FitSize(title, c.box, 30, 14, true);
        EXPECT_LE(size, c.expectAtMost) << c.name;
        EXPECT_GE(size, c.expectAtLeast) << c.name;
        // At the minimum of 14 the text may overflow, as it does in the 40 by 10 box, so the
        // extent is checked only above it.
        if (size > 14) {
            Vector2 extent = TextLayout::Measure(title, size, c.box.x, true);
            EXPECT_LE(extent.x, c.box.x + 0.5f) << c.name;
            EXPECT_LE(extent.y, c.box.y + 0.5f) << c.name;
        }
    }
    // A single word never fits by breaking it: "Musi" is no way to show "Music".
    float word = TextLayout::FitSize("Music", {60, 60}, 32, 8, true);
    // The line count is what reveals a broken word, since a box 60 high may hold two short lines.
    EXPECT_EQ(TextLayout::Lines("Music", word, 60, true).size(), 1u);
}

}  // namespace
}  // namespace engine
