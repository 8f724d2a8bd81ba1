/*
 * Checks how layout groups, fitters, safe areas and the canvas scale turn sizes into final boxes.
 * The tests build children of known size, call SetLayout or Fit directly instead of waiting for a
 * frame, then read canvasRect. The y axis points up, so a column fills downwards from the parent's
 * top edge.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class LayoutGroupTest : public testing::UiTest {
protected:
    // The position is left at zero because the parent's layout group sets it; only the size
    // matters.
    RectTransform* Child(const char* name, RectTransform& parent, Vector2 size) {
        return Box(name, {0, 0, size.x, size.y}, &parent.transform());
    }
    // The weight is the child's claim on leftover width in a row.
    LayoutElement* Flexible(RectTransform& rect, float weight) {
        auto* element = rect.gameObject().AddComponent<LayoutElement>();
        element->flexibleWidth = weight;
        return element;
    }
};

TEST_F(LayoutGroupTest, AColumnStacksItsChildrenFromTheTopWithPaddingAndSpacing) {
    RectTransform* panel = Box("Panel", {100, 100, 300, 400});
    auto* column = panel->gameObject().AddComponent<LayoutGroup>();
    column->padding = {10, 10, 20, 20};
    column->spacing = 8;
    // With control off, the children keep the sizes they were given and the group only moves them.
    column->controlChildWidth = false;
    column->controlChildHeight = false;
    column->childAlignment = TextAnchor::UpperCenter;
    RectTransform* a = Child("A", *panel, {100, 50});
    RectTransform* b = Child("B", *panel, {200, 60});
    RectTransform* hidden = Child("Hidden", *panel, {200, 500});
    hidden->gameObject().SetActive(false);
    // The panel's top is 100 + 400 = 500. Less 20 of padding and A's height of 50, A sits at y =
    // 430; less 8 of spacing and B's 60, B sits at 362. Both are centred on x = 250. The inactive
    // child takes neither room nor spacing.
    column->SetLayout();
    EXPECT_EQ(a->canvasRect(), Rect(200, 430, 100, 50));
    EXPECT_EQ(b->canvasRect(), Rect(150, 362, 200, 60));
    EXPECT_FLOAT_EQ(column->PreferredSize(LayoutAxis::Vertical), 20 + 50 + 8 + 60 + 20);
    EXPECT_FLOAT_EQ(column->PreferredSize(LayoutAxis::Horizontal), 10 + 200 + 10);
}

TEST_F(LayoutGroupTest, ARowGivesLeftoverSpaceToFlexibleChildrenAndTakesShortfallFromTexts) {
    RectTransform* row = Box("Row", {0, 0, 460, 84});
    auto* group = row->gameObject().AddComponent<LayoutGroup>();
    group->axis = LayoutAxis::Horizontal;
    group->spacing = 10;
    RectTransform* icon = Child("Icon", *row, {64, 64});
    RectTransform* word = Child("Word", *row, {10, 60});
    auto* label = word->gameObject().AddComponent<Text>();
    label->text = "Vibration";
    label->fontSize = 32;
    Flexible(*word, 1);
    RectTransform* toggle = Child("Switch", *row, {140, 56});
    group->SetLayout();
    EXPECT_FLOAT_EQ(icon->canvasRect().width, 64);
    EXPECT_FLOAT_EQ(toggle->canvasRect().width, 140);
    // The flexible word receives what the fixed pieces and two gaps leave: 460 - 64 - 140 - 20 =
    // 236, not the width of 10 it was made with.
    EXPECT_FLOAT_EQ(word->canvasRect().width, 460 - 64 - 140 - 20);
    EXPECT_FLOAT_EQ(toggle->canvasRect().xMax(), 460);
    EXPECT_LE(icon->canvasRect().xMax(), word->canvasRect().xMin());
    EXPECT_LE(word->canvasRect().xMax(), toggle->canvasRect().xMin());
    EXPECT_FLOAT_EQ(toggle->canvasRect().center().y, 42);

    // Narrower than the fixed pieces and the word: the word gives up its room, not the switch.
    row->sizeDelta.x = 260;
    // The icon, the switch and the gaps use 224 of the 260, so at most 36 remain for the word.
    group->SetLayout();
    EXPECT_FLOAT_EQ(toggle->canvasRect().width, 140);
    EXPECT_LE(word->canvasRect().width, 260 - 64 - 140 - 20 + 0.01f);
    EXPECT_LE(toggle->canvasRect().xMax(), 260.01f);
}

TEST_F(LayoutGroupTest, AFitterSizesACardToItsRowsAndAWrappedTextToItsLines) {
    RectTransform* card = Box("Card", {0, 0, 500, 10});
    card->pivot = {0.5f, 1.0f};
    auto* column = card->gameObject().AddComponent<LayoutGroup>();
    column->padding = {20, 20, 20, 20};
    // Stretches the text to the card's inner width, 500 - 20 - 20 = 460, which in turn decides
    // where it wraps.
    column->expandChildrenAcross = true;
    card->gameObject().AddComponent<ContentSizeFitter>();
    RectTransform* line = Child("Line", *card, {10, 10});
    auto* text = line->gameObject().AddComponent<Text>();
    text->text = "Watch a short ad and the VIP tips you $1000.";
    text->fontSize = 30;
    Child("Button", *card, {320, 84});
    // The first pass hands the text its width, and the second sizes the card to the line count
    // that follows from it.
    for (int frame = 0; frame < 2; ++frame)  // a text's height follows the width it was given
        card->GetComponent<ContentSizeFitter>()->SetLayout();
    float lines = text->PreferredSize(460).y / 30;
    EXPECT_GE(lines, 2);
    EXPECT_FLOAT_EQ(line->canvasRect().width, 460);
    // Top padding, text lines, button and bottom padding; with two lines that is 20 + 60 + 84 + 20
    // = 184.
    EXPECT_FLOAT_EQ(card->canvasRect().height, 20 + lines * 30 + 84 + 20);
    EXPECT_FLOAT_EQ(card->canvasRect().yMax(), 0);  // grown down from its top pivot
}

TEST_F(LayoutGroupTest, ASafeAreaKeepsClearOfTheInsetsAndAMargin) {
    Platform::screen().setSafeInsets({.left = 40, .right = 0, .top = 30, .bottom = 0});
    RectTransform* safe = Box("Safe", {0, 0, 1, 1});
    safe->gameObject().AddComponent<SafeArea>()->margin = 10;
    // The margin is added to the inset on each side: left 40 + 10, right 0 + 10, top 30 + 10 and
    // bottom 0 + 10. That takes 60 off the width and 50 off the height.
    safe->GetComponent<SafeArea>()->Fit();
    EXPECT_EQ(safe->canvasRect(), Rect(50, 10, 1280 - 60, 720 - 50));
    // The insets belong to the platform's screen, not to this test's scene, so they are cleared
    // for whatever runs next.
    Platform::screen().setSafeInsets({});
}

TEST_F(LayoutGroupTest, ASmallScreenKeepsTheMinimumUiScale) {
    canvas->minScaleFactor = 0.75f;
    // Half the reference size would give a scale of 0.5. The minimum lifts it to 0.75, and the
    // canvas then measures about 853 units across instead of 1280.
    Screen::SetSize(640, 360);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.75f);
    EXPECT_NEAR(canvas->size().x, 640 / 0.75f, 0.01f);
    Screen::SetSize(2560, 1440);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
}

}  // namespace
}  // namespace engine
