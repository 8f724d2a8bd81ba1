/*
 * Checks the arithmetic that turns anchors, pivot, position and size into a box on the canvas,
 * then how scale and the screen's size act on it. The anchors pick a region of the parent,
 * sizeDelta is added to that region's size, and the pivot decides which point of the box
 * anchoredPosition moves.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // inside a parent box at (100, 50) of 400 × 200
};

class RectTransformLayout : public testing::UiTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectTransformLayout, PlacesTheBoxInItsParent) {
    const LayoutCase& c = GetParam();
    RectTransform* parent = Box("Parent", {100, 50, 400, 200});
    auto* box = Make("Box", &parent->transform())->AddComponent<RectTransform>();
    box->anchorMin = c.anchorMin;
    box->anchorMax = c.anchorMax;
    box->pivot = c.pivot;
    box->anchoredPosition = c.anchoredPosition;
    box->sizeDelta = c.sizeDelta;
    EXPECT_EQ(box->canvasRect(), c.expected) << c.name;
}

// In the centred case both anchors meet at (300, 150), and half of 40 by 20 back from there gives
// (280, 140). When stretched with a margin, the anchors span the whole 400 by 200 and sizeDelta
// takes off 20 each way, leaving 380 by 180. A sizeDelta of zero, as in the left half, fills the
// anchored region exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayout,
    ::testing::Values(
        LayoutCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {40, 20},
                   {280, 140, 40, 20}},
        LayoutCase{"top-right corner, pivot there",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {50, 30},
                   {440, 210, 50, 30}},
        LayoutCase{"stretched with a margin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -20},
                   {110, 60, 380, 180}},
        LayoutCase{"stretched across the bottom",
                   {0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 5},
                   {0, 40},
                   {100, 55, 400, 40}},
        LayoutCase{"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 50, 200, 200}}));

class RectTransformTest : public testing::UiTest {};

TEST_F(RectTransformTest, ScaleGrowsABoxAboutItsPivotAndCarriesItsChildren) {
    RectTransform* button = Box("Button", {100, 100, 100, 100});
    button->pivot = {0.5f, 0.5f};
    // Changing the pivot alone would shift the box. Putting the pivot at (150, 150) brings it back
    // to (100, 100).
    button->anchoredPosition = {150, 150};
    RectTransform* icon = Box("Icon", {0, 0, 50, 50}, &button->transform());
    button->transform().setLocalScale({2, 2, 1});
    // Doubling about (150, 150) reaches 100 each way. The icon follows its parent's lower left
    // corner and doubles too, while layoutRect leaves the scale out.
    EXPECT_EQ(button->canvasRect(), (Rect{50, 50, 200, 200}));
    EXPECT_EQ(icon->canvasRect(), (Rect{50, 50, 100, 100}));
    EXPECT_EQ(button->layoutRect(), (Rect{100, 100, 100, 100}));
}

TEST_F(RectTransformTest, ScreenCanvasesScaleFromTheirReferenceResolution) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    Screen::SetSize(2560, 1440);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas->size(), (Vector2{1280, 720}));
    Screen::SetSize(1280, 1440);  // matching halfway between width and height
    // The width ratio is 1 and the height ratio 2. Halfway is their geometric mean, the root of 2
    // or about 1.414, not the average of 1.5.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-4f);
    Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace engine
