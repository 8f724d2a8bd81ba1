/*
 * Drives on-screen buttons with simulated touches and checks what FP_Input makes of them. A
 * release becomes a pulse that lasts for one frame's Update, and two readers, one updating before
 * the buttons and one after, must both see it in the same frame. Two overlapping buttons show
 * which of them a touch reaches. The rest covers opacity, hiding, controls that are not set and a
 * button that follows the finger.
 */
#include "game/player/FP_Button.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/FP_Input.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Polls the grab query once in its Update, as the interaction controller does, and notes the
// frames in which it read true.
struct GrabReader : Behaviour {
    Ref<FP_Input> input;
    std::vector<int> frames;
    void Update() override {
        // Asks once per Update, so a frame number appears at most once for each time Update runs.
        // The check on input covers a reader that has not been given one yet.
        if (input && input->Grab()) frames.push_back(Time::frameCount());
    }
};

class FP_ButtonTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        // Creation order matters: this reader is made before the buttons and the input, the other
        // one after them, which puts their updates on either side.
        early = Make("Early Reader")->AddComponent<GrabReader>();
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        under = Place("Under", *canvas)->gameObject().AddComponent<FP_Button>();
        // Created after Under at the same place and size, so it lies on top and takes the touch
        // first.
        over = Place("Over", *canvas)->gameObject().AddComponent<FP_Button>();
        player = Make("Player")->AddComponent<FP_Input>();
        // Only the grab button is connected. MissingControlsReadNothing depends on the others
        // staying unset.
        player->mobileInputs.grabButton = over;
        late = Make("Late Reader")->AddComponent<GrabReader>();
        early->input = late->input = player;
        Step();
    }

    RectTransform* Place(const char* name, GameObject& canvas) {
        auto* rect = Make(name, &canvas.transform())->AddComponent<RectTransform>();
        rect->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        rect->gameObject().AddComponent<Image>();
        return rect;
    }

    void Down() { EventSystem::current().PointerDown(kCentre); }
    void Up() { EventSystem::current().PointerUp(kCentre); }

    static constexpr Vector2 kCentre{640, 360};
    FP_Button* under = nullptr;
    FP_Button* over = nullptr;
    FP_Input* player = nullptr;
    GrabReader* early = nullptr;  // updates before the buttons and the input
    GrabReader* late = nullptr;   // updates after them
};

TEST_F(FP_ButtonTest, EveryReleaseIsSeenInExactlyOneUpdateOfEveryReader) {
    // Per frame, what the finger does before it: 'd' down, 'u' up, 't' both (a tap), '.' nothing.
    struct Case {
        const char* name;
        const char* finger;
        std::vector<int> seen;  // frames, counted from 0, whose Update reads the release
    };
    const Case cases[] = {
        {"a tap", "t....", {0}},
        {"a held press", "d....u...", {5}},
        {"two taps on consecutive frames", "tt....", {0, 1}},
    };
    for (const Case& c : cases) {
        early->frames.clear();
        late->frames.clear();
        // The first Step below runs the frame after the current one, so offset 0 in a case stands
        // for this number.
        int first = Time::frameCount() + 1;
        for (const char* at = c.finger; *at != '\0'; ++at) {
            if (*at == 'd' || *at == 't') Down();
            // For a tap both calls come before the same Step, so no Update finds the button
            // pressed and the release alone must carry it. In "d....u..." the release is at index
            // 5, hence the expected frame first + 5.
            if (*at == 'u' || *at == 't') Up();
            Step();
        }
        std::vector<int> expected;
        for (int offset : c.seen)
            expected.push_back(first + offset);
        EXPECT_EQ(early->frames, expected) << c.name << ", reader before the button";
        EXPECT_EQ(late->frames, expected) << c.name << ", reader after the button";
    }
}

TEST_F(FP_ButtonTest, AHeldButtonShowsFullOpacityAndFiresOnlyOnRelease) {
    Down();
    Step(10);
    EXPECT_TRUE(late->frames.empty());
    EXPECT_TRUE(over->IsPressed());
    EXPECT_FLOAT_EQ(over->canvasGroup->alpha, over->activeAlpha);
    Up();
    Step(10);
    EXPECT_EQ(late->frames.size(), 1u);
    // Asked from outside a frame, after ten more have run.
    EXPECT_FALSE(player->Grab()) << "the pulse is over once the frame's Update has run";
    EXPECT_FLOAT_EQ(over->canvasGroup->alpha, over->defaultAlpha);
}

TEST_F(FP_ButtonTest, DisabledButtonStaysDimAndLetsTouchesThrough) {
    over->SetInteractable(false);
    Down();
    Step();
    EXPECT_FALSE(over->IsPressed());
    // The button underneath gets the press, so a disabled button must not swallow the touch.
    EXPECT_TRUE(under->IsPressed());
    EXPECT_FLOAT_EQ(over->canvasGroup->alpha, over->disabledAlpha);
}

TEST_F(FP_ButtonTest, HidingClearsHeldStateAndPulses) {
    Down();
    Step();
    Up();
    Step();
    over->gameObject().SetActive(false);
    // No Step follows the hiding, so the state has to be cleared by the deactivation itself.
    EXPECT_FALSE(over->released);
    EXPECT_FALSE(over->IsPressed());
    EXPECT_FALSE(player->Grab());
}

TEST_F(FP_ButtonTest, MissingControlsReadNothing) {
    EXPECT_FALSE(player->Use());
    EXPECT_EQ(player->LookInput(), Vector2());
}

TEST_F(FP_ButtonTest, DynamicButtonFollowsTheFingerAndSnapsBack) {
    over->Dynamic = true;
    Down();
    Step();
    EventSystem::current().PointerMove(kCentre + Vector2{50, 0});
    Step(2);
    // The finger moved 50 to the right; the loose bound of 10 leaves room for a button that trails
    // behind it. After the release a single frame must put it back exactly.
    EXPECT_GT(over->rect->anchoredPosition.x, 10.0f);
    EventSystem::current().PointerUp(kCentre + Vector2{50, 0});
    Step();
    EXPECT_EQ(over->rect->anchoredPosition, over->defaultPos);
}

}  // namespace
