/*
 * Drives modal alerts through real input: pointer and key events are queued, Step runs a frame,
 * and the alert shown takes them before the scene does. Alerts share one static queue, so Show
 * either displays a dialog or leaves it waiting until the one ahead closes.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class AlertTest : public testing::UiTest {};

TEST_F(AlertTest, TheAlertTakesEveryPointerAndItsButtonClosesItOnce) {
    int clicks = 0, closed = 0;
    Image* behind = Picture("Behind", {0, 0, 1280, 720});
    behind->gameObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });

    std::shared_ptr<AlertDialog> alert = Alert::Show("Try Later", "Ad is Not Available right now.");
    alert->onClosed.Add([&] { ++closed; });
    EXPECT_EQ(Alert::Current(), alert.get());
    EXPECT_TRUE(alert->isShowing());

    // The button behind fills the screen, so a click count still at 0 means that the alert
    // swallowed this tap.
    EventSystem::current().Tap({20, 20});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(alert->isOpen());

    Vector2 button = alert->buttonRect().center();
    EXPECT_TRUE(alert->panelRect().Contains(button));
    EventSystem::current().PointerDown(button);
    Step();
    EXPECT_TRUE(alert->buttonHeld());
    EventSystem::current().PointerUp(button);
    Step();
    EXPECT_FALSE(alert->isOpen());
    EXPECT_EQ(Alert::Current(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicks, 0);
    // A second Close does nothing: onClosed has already fired and must not fire again.
    alert->Close();
    EXPECT_EQ(closed, 1);
}

TEST_F(AlertTest, AlertsWaitTheirTurnAndReturnClosesTheOneShown) {
    std::shared_ptr<AlertDialog> first = Alert::Show("No Internet Connection", "Check it.");
    std::shared_ptr<AlertDialog> second = Alert::Show("Try Later", "Later.");
    EXPECT_FALSE(second->isShowing());
    Input::SetKey(KeyCode::Return, true);
    // One frame closes the first alert and shows the second, and the same held Return must not
    // close that one too.
    Step();
    EXPECT_FALSE(first->isOpen());
    EXPECT_TRUE(second->isShowing());
}

TEST_F(AlertTest, AClosingHandlerMayOpenTheNextAlert) {
    std::shared_ptr<AlertDialog> again;
    Alert::Show("No Internet Connection", "Check it.")->onClosed.Add([&] {
        again = Alert::Show("No Internet Connection", "Check it.");
    });
    // The pointer returned by Show was dropped, so Alert itself keeps the open dialog alive until
    // here. The handler shows a new alert while this Close is still running, and finishing the
    // Close must not clear it.
    Alert::Current()->Close();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Alert::Current(), again.get());
}

}  // namespace
}  // namespace engine
