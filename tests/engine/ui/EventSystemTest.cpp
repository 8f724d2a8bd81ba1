/*
 * Checks how queued pointer, key and controller input reaches UI objects. Tap, PointerDown,
 * PointerMove and PointerUp only queue input on the shared EventSystem; the next Step delivers it
 * in order. A press goes to the topmost object that can be hit, and that object keeps the drag and
 * the release wherever the pointer goes. Keys and the controller follow the same rules of covering
 * and blocking as a finger, so a control out of reach of a finger is out of their reach too.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CancelControl.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class EventSystemTest : public testing::UiTest {
protected:
    // The listener keeps a copy of the clicks pointer, not of the count, so the caller's int must
    // still exist when the button is clicked. Call order matters as well: a button made later is
    // drawn, and hit, above an earlier one.
    Button* MakeButton(const char* name, Rect rect, int* clicks) {
        Image* face = Picture(name, rect);
        auto* button = face->gameObject().AddComponent<Button>();
        button->onClick.Add([clicks] { ++*clicks; });
        return button;
    }
    EventSystem& events() { return EventSystem::current(); }
};

TEST_F(EventSystemTest, ATapClicksTheButtonUnderThePointerOnTheNextFrame) {
    int clicks = 0;
    MakeButton("Use", {100, 100, 80, 80}, &clicks);
    events().Tap({140, 140});
    EXPECT_EQ(clicks, 0) << "input is handled at the start of the next frame";
    Step();
    EXPECT_EQ(clicks, 1);
    // The button spans 100 to 180 on both axes, so this tap misses it and the count stays at 1.
    events().Tap({300, 300});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AReleaseAwayFromTheButtonDoesNotClickButStillReachesIt) {
    int clicks = 0;
    Button* button = MakeButton("Use", {100, 100, 80, 80}, &clicks);
    events().PointerDown({140, 140});
    Step();
    EXPECT_TRUE(button->isPressed());
    events().PointerMove({400, 400});
    // The release is outside the button, yet it has to be delivered there: otherwise isPressed
    // would stay true for good. Only the click depends on where the pointer comes up.
    events().PointerUp({400, 400});
    Step();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TheTopmostTargetTakesThePointerAndGroupsDecideWhatIsHit) {
    int below = 0, above = 0;
    MakeButton("Below", {100, 100, 100, 100}, &below);
    Button* top = MakeButton("Above", {150, 150, 100, 100}, &above);  // drawn later: on top
    auto* group = top->gameObject().AddComponent<CanvasGroup>();

    // The two buttons overlap from 150 to 200 on both axes, so 175 lies inside both and the
    // drawing order decides between them.
    events().Tap({175, 175});
    Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    group->interactable = false;  // still catches the pointer, but does not click
    events().Tap({175, 175});
    Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    group->blocksRaycasts = false;  // lets the pointer through
    events().Tap({175, 175});
    Step();
    EXPECT_EQ(below, 1);

    top->gameObject().SetActive(false);
    // Blocking is turned back on so that the inactive object alone explains why the tap reaches
    // the button below.
    group->blocksRaycasts = true;
    events().Tap({175, 175});
    Step();
    EXPECT_EQ(below, 2);
}

TEST_F(EventSystemTest, ADisabledCanvasTakesNoPointer) {
    int clicks = 0;
    MakeButton("Use", {100, 100, 80, 80}, &clicks);
    // Only the canvas component is switched off; the button and its object stay active, so hit
    // testing has to look at the canvas as well.
    canvas->setEnabled(false);
    events().Tap({140, 140});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(events().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DownDragAndUpGoToTheListenersOfThePressedObjectInOrder) {
    Image* pad = Picture("Look Pad", {0, 0, 400, 400});
    Image* icon = Picture("Icon", {10, 10, 20, 20}, &pad->transform());
    // The first press at (15, 15) falls inside the icon. With its raycastTarget off the icon is
    // passed over and the pad, its parent, becomes the pressed object.
    icon->raycastTarget = false;
    auto* trigger = pad->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->Add(EventTriggerType::PointerDown, [&](PointerEventData& event) {
        event.Use();
        seen.push_back("down " + std::to_string(static_cast<int>(event.position.x)));
    });
    trigger->Add(EventTriggerType::Drag, [&](PointerEventData& event) {
        seen.push_back("drag " + std::to_string(static_cast<int>(event.delta.x)));
    });
    trigger->Add(EventTriggerType::PointerUp, [&](PointerEventData& event) {
        seen.push_back(std::string("up ") + (event.used ? "used" : "fresh"));
    });

    events().PointerDown({15, 15});
    events().PointerMove({35, 15});
    events().PointerMove({900, 15});  // off the pad: the drag still goes to it
    events().PointerUp({900, 15});
    // All four events are handled in this one frame. The moves are not merged: the first gives a
    // delta of 35 - 15 = 20, the second 900 - 35 = 865, each measured from the position before it.
    // The up reads "fresh" because the used mark set during the down does not carry over to a
    // later event.
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 15", "drag 20", "drag 865", "up fresh"}));
    ASSERT_NE(events().LastEvent(), nullptr);
    // The last event can still be read after the release, but it no longer holds on to the object
    // that was pressed.
    EXPECT_EQ(events().LastEvent()->pointerPress.get(), nullptr);
}

TEST_F(EventSystemTest, FingersArePointersOfTheirOwn) {
    int left = 0, right = 0;
    Button* a = MakeButton("Left", {0, 0, 100, 100}, &left);
    Button* b = MakeButton("Right", {1000, 0, 100, 100}, &right);
    // The second argument identifies the finger. Press state is kept per finger, so lifting finger
    // 1 clicks the right button and leaves the left one held by finger 0.
    events().PointerDown({50, 50}, 0);
    events().PointerDown({1050, 50}, 1);
    Step();
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    events().PointerUp({1050, 50}, 1);
    Step();
    EXPECT_EQ(right, 1);
    EXPECT_TRUE(a->isPressed());
}

TEST_F(EventSystemTest, AKeyShortcutPressesItsControlThroughThePointerPath) {
    int clicks = 0;
    Button* button = MakeButton("Grab", {100, 100, 80, 80}, &clicks);
    button->gameObject().AddComponent<KeyShortcut>(KeyCode::G);
    std::vector<bool> fromKeyboard;
    auto* trigger = button->gameObject().AddComponent<EventTrigger>();
    trigger->Add(EventTriggerType::PointerDown,
                 [&](PointerEventData& event) { fromKeyboard.push_back(event.fromKeyboard); });

    Input::SetKey(KeyCode::G, true);
    // The key going down is only the press; the click comes in the frame where the key is
    // released, just as with a finger.
    Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    Input::SetKey(KeyCode::G, false);
    Step();
    EXPECT_EQ(clicks, 1);
    // Exactly one down event arrived over the whole press, and it was marked as coming from the
    // keyboard.
    EXPECT_EQ(fromKeyboard, (std::vector<bool>{true}));

    button->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Input::SetKey(KeyCode::G, true);
    Step();
    Input::SetKey(KeyCode::G, false);
    Step();
    EXPECT_EQ(clicks, 1) << "a control that takes no pointer takes no key either";
}

TEST_F(EventSystemTest, AKeyCannotPressAControlAPanelCovers) {
    int grabs = 0, panelClicks = 0;
    Button* grab = MakeButton("Grab", {100, 100, 80, 80}, &grabs);
    grab->gameObject().AddComponent<KeyShortcut>(KeyCode::G);
    Image* panel = Picture("Panel", {0, 0, 1280, 720});  // drawn later: over the button
    panel->raycastTarget = true;
    Button* ok = MakeButton("Ok", {600, 300, 80, 80}, &panelClicks);
    // As a child of the panel, this button is not covered by it, while the Grab button, outside
    // the panel and drawn earlier, is.
    ok->transform().SetParent(&panel->transform(), true);
    ok->gameObject().AddComponent<KeyShortcut>(KeyCode::Y);
    // A click needs both edges of the key, so each gets a frame of its own: the first Step presses
    // the control and the second releases it.
    auto press = [&](KeyCode key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        Step();
    };
    EXPECT_TRUE(events().IsCovered(grab->gameObject()));
    EXPECT_FALSE(events().IsCovered(ok->gameObject()));
    press(KeyCode::G);
    press(KeyCode::Y);
    EXPECT_EQ(grabs, 0);
    EXPECT_EQ(panelClicks, 1);
    // With the panel gone the same key works again, which shows that the cover alone had stopped
    // it.
    panel->gameObject().SetActive(false);
    press(KeyCode::G);
    EXPECT_EQ(grabs, 1);
}

// With a controller alone: the d-pad moves a focus over what a finger could press, A presses
// it, B presses the panel's way out.
TEST_F(EventSystemTest, TheControllerFocusesPressesAndBacksOutOfAPanel) {
    int behind = 0, accepts = 0, refusals = 0;
    MakeButton("Behind", {100, 100, 80, 80}, &behind);
    Image* panel = Picture("Panel", {0, 0, 1280, 720});
    panel->raycastTarget = true;
    Button* accept = MakeButton("Accept", {500, 300, 120, 60}, &accepts);
    Button* refuse = MakeButton("Refuse", {500, 200, 120, 60}, &refusals);
    for (Button* button : {accept, refuse})
        button->transform().SetParent(&panel->transform(), true);
    refuse->gameObject().AddComponent<CancelControl>();
    auto press = [&](KeyCode key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        Step();
    };
    // The screen centre is (640, 360). Accept is centred on (560, 330), about 85 away, and Refuse
    // on (560, 230), about 153 away, so Accept takes the first focus. Pressing up again finds
    // nothing higher and leaves it there.
    press(KeyCode::PadUp);
    ASSERT_NE(events().focused(), nullptr) << "the first press focuses the nearest to the centre";
    press(KeyCode::PadUp);
    EXPECT_EQ(events().focused(), &accept->gameObject()) << "the upper of the panel's two";
    press(KeyCode::PadDown);
    EXPECT_EQ(events().focused(), &refuse->gameObject());
    // The button behind is centred on (140, 140), lower than Refuse, so it would be the next one
    // down if the panel did not cover it.
    press(KeyCode::PadDown);
    EXPECT_EQ(events().focused(), &refuse->gameObject()) << "the covered button is never focused";
    press(KeyCode::PadUp);
    press(KeyCode::PadA);
    EXPECT_EQ(accepts, 1);
    // The focus is on Accept at this moment. B goes to the control carrying CancelControl whatever
    // is focused, so Refuse is clicked and accepts stays at 1.
    press(KeyCode::PadB);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(behind, 0);
    panel->gameObject().SetActive(false);
    // The focus is checked again when a frame runs, so hiding the panel needs a Step before
    // focused() is read.
    Step();
    EXPECT_EQ(events().focused(), nullptr) << "the focus goes with its panel";
}

TEST_F(EventSystemTest, ASliderFollowsThePointerAndReportsChanges) {
    RectTransform* bar = Box("Music", {100, 100, 200, 40});
    RectTransform* fill = Box("Fill", {0, 0, 0, 0}, &bar->transform());
    auto* slider = bar->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    // The slider draws nothing itself; the Image gives the bar something the pointer can hit.
    bar->gameObject().AddComponent<Image>();
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });

    // The bar runs from x = 100 to 300, so a press at 250 gives (250 - 100) / 200 = 0.75, and the
    // fill becomes 0.75 * 200 = 150 wide.
    events().PointerDown({250, 120});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(fill->canvasRect(), (Rect{100, 100, 150, 40}));
    // The drag continues past the bar's right end, where the value is clamped to 1.
    events().PointerMove({500, 120});
    events().PointerUp({500, 120});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);

    slider->wholeNumbers = true;
    // Rounds to 0, which differs from the current 1, so this one is reported.
    slider->setValue(0.4f);
    slider->setValue(0.2f);  // rounds to 0 again: no change, no report
    EXPECT_EQ(values, (std::vector<float>{0.75f, 1.0f, 0.0f}));
    // Setting without notice still clamps, here from 7 to 1, but adds nothing to values.
    slider->SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectEndsThePressQuietly) {
    Image* face = Picture("Once", {100, 100, 80, 80});
    auto* trigger = face->gameObject().AddComponent<EventTrigger>();
    // Destroying the object also destroys the trigger whose listener is running. The move and the
    // up are already queued by then, so both must cope with a pressed object that is gone, and the
    // pointer must still end up released.
    trigger->Add(EventTriggerType::PointerDown,
                 [object = Ref<GameObject>(&face->gameObject())](PointerEventData&) {
                     DestroyImmediate(object.get());
                 });
    events().PointerDown({140, 140});
    events().PointerMove({150, 140});
    events().PointerUp({150, 140});
    Step();
    EXPECT_FALSE(events().IsPointerDown());
}

TEST_F(EventSystemTest, AWorldCanvasIsHitWhereTheCameraSeesIt) {
    GameObject* eye = Make("Eye");
    eye->tag = "MainCamera";
    // Nothing hands this camera to the canvas; it is only placed in the scene and tagged.
    eye->AddComponent<Camera>();
    GameObject* board = Make("Display");
    board->transform().setPosition({0, 0, 4});
    // At this scale the canvas of 200 by 100 units measures 2 by 1 in the world, 4 in front of the
    // origin.
    board->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    auto* world = board->AddComponent<Canvas>();
    world->renderMode = CanvasRenderMode::WorldSpace;
    board->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    int clicks = 0;
    auto* rect = Make("Button", &board->transform())->AddComponent<RectTransform>();
    rect->Place({1, 0.5f}, {0, 0}, {50, 100});  // the right quarter of the display
    rect->gameObject().AddComponent<Image>();
    rect->gameObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });

    // Canvas points count from the lower left corner. The button spans x = 150 to 200, so (175,
    // 50) is its middle: right of the screen's centre at 640 and level with it at 360.
    Vector2 onButton = world->CanvasToScreenPoint({175, 50});
    EXPECT_GT(onButton.x, 640.0f);
    EXPECT_NEAR(onButton.y, 360.0f, 0.5f);
    Vector2 back;
    ASSERT_TRUE(world->ScreenToCanvasPoint(onButton, back));
    EXPECT_NEAR(back.x, 175.0f, 0.01f);
    events().Tap(onButton);
    events().Tap({640, 360});  // the display's middle: no button there
    Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
