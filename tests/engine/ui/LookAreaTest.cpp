/*
 * Checks when the game may hold the mouse pointer and when a click on the view may take it back.
 * Both depend on whether the look area is the topmost thing that takes pointers, so the tests lay
 * panels, ads, fades and alerts over it and ask Cursor::MayHold or LookArea::IsUnder. No frame is
 * stepped: the answers follow the scene as it stands at the time of the call.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Alert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/LookArea.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// The game screen in small: a full-screen look area on the lowest canvas and, on a HUD canvas
// above it, a button in the corner and a crosshair that lets pointers through.
class LookAreaTest : public testing::UiTest {
protected:
    LookAreaTest() {
        // Below the HUD's 10, so whatever is put on the HUD lies over the look area.
        canvas->sortingOrder = 5;
        pad = Picture("Look Pad", {0, 0, 1280, 720});
        pad->gameObject().AddComponent<LookArea>();
        hud = Layer("HUD", 10);
        Picture("Use Button", {1100, 40, 140, 140}, hud)->gameObject().AddComponent<Button>();
        // It covers the exact centre of the screen, (640, 360), so it would shut off the view
        // there if it took pointers.
        Picture("Crosshair", {634, 354, 12, 12}, hud)->raycastTarget = false;
    }
    // The lock state is static and one test changes it, so it is reset before the next test
    // starts.
    ~LookAreaTest() override { Cursor::Reset(); }

    // Makes a separate canvas, so that its place in the stack comes from sortingOrder and not from
    // the order of creation.
    Transform* Layer(const char* name, int sortingOrder) {
        GameObject* object = Make(name);
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        object->AddComponent<RectTransform>();
        return &object->transform();
    }

    Image* pad = nullptr;
    Transform* hud = nullptr;
};

enum class Over { Nothing, NoLookArea, PanelShade, MiddleCard, AdCanvas, SeeThroughFade, Alert };

struct HoldCase {
    const char* what;
    Over over;
    bool held;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HoldCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.what;
}

class PointerHold : public LookAreaTest, public ::testing::WithParamInterface<HoldCase> {
protected:
    void Arrange(Over over) {
        switch (over) {
            case Over::Nothing:
                break;
            case Over::NoLookArea:
                pad->gameObject().SetActive(false);
                break;
            case Over::PanelShade:
                Picture("VIP Panel", {0, 0, 1280, 720}, hud);
                break;
            case Over::MiddleCard:
                // Covers x from 360 to 920 and y from 160 to 560. The look area stays open around
                // the edges, yet the pointer is set free.
                Picture("Card", {360, 160, 560, 400}, hud);
                break;
            case Over::AdCanvas:
                Picture("Ad", {0, 0, 1280, 720}, Layer("House Ads", 30000));
                break;
            case Over::SeeThroughFade:
                Picture("Tutorial Fade", {0, 0, 1280, 720}, hud)->raycastTarget = false;
                break;
            case Over::Alert:
                Alert::Show("Try Later", "Not now.");
                break;
        }
    }
};

TEST_P(PointerHold, ThePointerIsHeldOnlyWhileTheLookAreaIsOpen) {
    Arrange(GetParam().over);
    EXPECT_EQ(Cursor::MayHold(), GetParam().held);
    // Overrides the scene: even in the cases that allowed holding, a lock state of None must turn
    // it off.
    Cursor::setLockState(CursorLockMode::None);
    EXPECT_FALSE(Cursor::MayHold()) << "the game may want the pointer free anyway";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerHold,
    ::testing::Values(HoldCase{"in play, only the HUD over the view", Over::Nothing, true},
                      HoldCase{"a menu", Over::NoLookArea, false},
                      HoldCase{"a panel's shade", Over::PanelShade, false},
                      HoldCase{"a card in the middle", Over::MiddleCard, false},
                      HoldCase{"a full-screen ad", Over::AdCanvas, false},
                      HoldCase{"a fade that lets pointers through", Over::SeeThroughFade, true},
                      HoldCase{"an alert", Over::Alert, false}),
    [](const ::testing::TestParamInfo<HoldCase>& info) {
        // Test names may hold only letters, digits and underscores, so the wording of the case
        // cannot be used. The index keeps the names distinct, as in "0_held" and "1_free".
        return std::to_string(info.index) + "_" + (info.param.held ? "held" : "free");
    });

TEST_F(LookAreaTest, AClickTakesThePointerBackOnlyOnTheViewItself) {
    EXPECT_TRUE(LookArea::IsUnder({200, 500}));
    EXPECT_TRUE(LookArea::IsUnder({640, 360})) << "the crosshair lets the click through";
    // This is the middle of the HUD button, which spans 1100 to 1240 across and 40 to 180 up.
    EXPECT_FALSE(LookArea::IsUnder({1170, 110})) << "a button over the view";

    Image* panel = Picture("Revive Panel", {0, 0, 1280, 720}, hud);
    EXPECT_FALSE(LookArea::IsUnder({200, 500}));
    panel->gameObject().SetActive(false);
    EXPECT_TRUE(Cursor::MayHold()) << "the panel closed: the view is open again";

    std::shared_ptr<AlertDialog> alert = Alert::Show("No Internet Connection", "Check it.");
    EXPECT_FALSE(LookArea::IsUnder({200, 500}));
    // Closing the alert opens the view at once, without a frame in between.
    alert->Close();
    EXPECT_TRUE(LookArea::IsUnder({200, 500}));
}

}  // namespace
}  // namespace engine
