/*
 * Walks the player through the game scene and checks where the walk is stopped, what the aim ray
 * meets from the spots it can reach, and how the on-screen stick behaves. SetUp loads the scene
 * and gives the player's controller the fixture's scripted axes. WalkTo and Hold steer by writing
 * those axes, and the scene moves on only while RunUntil, Advance or Step runs. InSight casts with
 * the player's own range and layers, so its answer follows the settings used for grabbing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/FirstPersonController.h"
#include "engine/anim/ScriptedAxes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "game/autoplay/InputDriver.h"
#include "game/player/FP_Input.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "scenes/game/GameScenes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceAssets.h"

using namespace engine;

namespace {

const std::filesystem::path kAssets = engine::testing::SourceAssets();

// The game scene with the player walked by scripted axes, as the keyboard or a stick would.
class PlayerWalkTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        Prefs::SetInt("isTutorial", 0);
        Resources::SetRoot(kAssets);
        for (const SceneEntry& entry : GameBuildList())
            AddScene(entry.name, entry.build);
        // Goes straight to the game scene by its index in the build list, without the menu;
        // reordering that list would load a different scene here.
        world().LoadScene(2);
        ASSERT_TRUE(RunUntil([] { return GameManager::instance.get() != nullptr; }, 5.0f));
        Step(2);
        hands = GameManager::instance->playerInteraction.get();
        walk = hands->GetComponent<FirstPersonController>();
        // The controller and the fixture share one axes object, so a later Set in a test steers
        // the player.
        walk->axes = axes;
    }

    // Checks each root before its descendants and returns the first match, or null when no object
    // in the active scene has the name.
    static Transform* Named(const std::string& name) {
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (root->name == name) return &root->transform();
            if (Transform* found = root->transform().FindDeep(name)) return found;
        }
        return nullptr;
    }

    Vector3 Feet() const { return walk->transform().position(); }

    // Walks straight at `spot` (the player faces the queue, so right is +x and forward +z).
    bool WalkTo(Vector3 spot, float maxSeconds = 8.0f) {
        bool reached = RunUntil(
            [&] {
                Vector3 to{spot.x - Feet().x, 0, spot.z - Feet().z};
                if (to.magnitude() < 0.05f) return true;
                // Full push until 0.25 from the spot, then weaker with the distance: at 0.1 the
                // stick is at 0.4. Slowing down keeps the player from running past the 0.05 within
                // which it counts as arrived.
                Vector3 stick = Vector3::ClampMagnitude(to * 4.0f, 1.0f);
                axes->Set("Horizontal", stick.x);
                axes->Set("Vertical", stick.z);
                return false;
            },
            maxSeconds);
        // The axes still hold the last push, whether the spot was reached or time ran out, so they
        // are zeroed and the player gets 0.3 s to come to rest.
        Hold(Vector3::zero(), 0.3f);
        return reached;
    }

    // Leaves the axes as set when it returns: the player keeps walking until another call
    // overwrites them.
    void Hold(Vector3 stick, float seconds) {
        axes->Set("Horizontal", stick.x);
        axes->Set("Vertical", stick.z);
        Advance(seconds);
    }

    // Whether the aim ray from the eyes towards `point` first hits something under `name`.
    bool InSight(Vector3 point, const std::string& name) const {
        Vector3 eye = hands->playerCamera->position();
        RaycastHit hit;
        if (!Physics::Raycast(eye, (point - eye).normalized(), hit, hands->grabRange,
                              hands->interactionLayers))
            return false;
        // The ray may hit a child part of the object, so the search climbs from the hit transform
        // through its parents.
        for (Transform* at = hit.transform; at != nullptr; at = at->parent())
            if (at->gameObject().name == name) return true;
        return false;
    }

    // Both point at components owned by the scene and are set in SetUp.
    PlayerInteraction* hands = nullptr;
    FirstPersonController* walk = nullptr;
    std::shared_ptr<ScriptedAxes> axes = std::make_shared<ScriptedAxes>();
};

TEST_F(PlayerWalkTest, TheWalkStaysBehindTheCounterAndInsideThePen) {
    // The pushes run in order without a reset, each from where the last one ended: "round the
    // counter's right end" only tests that corner because the push before it went right. The
    // checks have no captures, so they fit a plain function pointer.
    const struct {
        const char* name;
        Vector3 stick;
        bool (*inside)(Vector3);
    } pushes[] = {
        {"towards the queue", {0, 0, 1}, [](Vector3 p) { return p.z < -2.85f; }},
        {"along the counter to the right", {1, 0, 0}, [](Vector3 p) { return p.x < 3.0f; }},
        {"round the counter's right end", {0, 0, 1}, [](Vector3 p) { return p.z < -2.85f; }},
        {"back", {0, 0, -1}, [](Vector3 p) { return p.z > -5.0f; }},
        {"to the left", {-1, 0, 0}, [](Vector3 p) { return p.x > -4.4f; }},
        {"round the counter's left end", {0, 0, 1}, [](Vector3 p) { return p.z < -2.85f; }},
    };
    for (const auto& push : pushes) {
        Hold(push.stick, 4.0f);
        EXPECT_TRUE(push.inside(Feet())) << push.name << ": at " << Feet().x << ", " << Feet().z;
    }
}

TEST_F(PlayerWalkTest, TheShopkeeperAndEveryShopButtonAreInReachFromSpotsHeCanWalkTo) {
    Transform* keeper = Named("Shopkeeper");
    ASSERT_NE(keeper, nullptr);
    ASSERT_TRUE(WalkTo({-2.5f, 0, -2.95f}));
    EXPECT_TRUE(InSight(keeper->position() + Vector3{0, 1.3f, 0}, "Shopkeeper"));

    int buttons = 0;
    Transform* racks = Named("Shop Racks");
    ASSERT_NE(racks, nullptr);
    for (int i = 0; i < racks->childCount(); ++i) {
        Transform& stand = *racks->GetChild(i);
        // A stand that is neither a rack nor has a left button is taken to hold the right one; the
        // assertion below catches a stand with none of them.
        const char* name = stand.gameObject().name == "Shop Rack" ? "Buy Button"
                           : stand.Find("Left Button")            ? "Left Button"
                                                                  : "Right Button";
        Transform* button = stand.Find(name);
        ASSERT_NE(button, nullptr) << stand.gameObject().name << " " << i;
        Vector3 at = button->position();
        // Stands opposite the button, but within the x range the pen allows: for a button at x =
        // 3.5 the player stops at 2.9 and aims sideways.
        ASSERT_TRUE(WalkTo({std::clamp(at.x, -4.2f, 2.9f), 0, -4.6f})) << name << " " << i;
        EXPECT_TRUE(InSight(at, name)) << name << " " << i;
        ++buttons;
    }
    // Without the count, a scene with no stands would pass the loop unnoticed.
    EXPECT_EQ(buttons, 6) << "four racks' buy buttons and the two page buttons";
}

// The built-in player counts a look within its tolerance as aimed. Every such look at a stamp on
// the counter must meet the stamp, not the counter under it: a look at the stamp's foot did, and
// a long run stalled waiting for a stamp it could see but never take.
TEST_F(PlayerWalkTest, EveryLookTheBuiltInPlayerCountsAsAimedAtAStampMeetsTheStamp) {
    Vector3 eye = hands->playerCamera->position();
    const float off = InputDriver::kAimTolerance * 0.99f;
    for (const char* name : {"StampGreen", "StampRed"}) {
        std::optional<Vector3> target = InputDriver::ResolveTarget(name);
        ASSERT_TRUE(target) << name;
        Vector3 to = (*target - eye).normalized();
        // Yaw is measured from +z towards +x, so a target straight to the right gives 90. Pitch is
        // negated because positive pitch looks down: to.y = -0.5 gives 30.
        float yaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
        float pitch = -std::asin(to.y) * Mathf::Rad2Deg;
        // Nine looks for each stamp: dead on, and just inside the tolerance on either or both
        // axes.
        for (float down : {-off, 0.0f, off}) {
            for (float right : {-off, 0.0f, off}) {
                Vector3 look = Quaternion::Euler(pitch + down, yaw + right, 0) * Vector3::forward();
                EXPECT_TRUE(InSight(eye + look, name))
                    << name << ", " << down << " degrees down, " << right << " right";
            }
        }
    }
}

TEST_F(PlayerWalkTest, TheStickWalksAndLetsGoAndHidesWhileAPanelCoversIt) {
    FP_Input* input = hands->GetComponent<FP_Input>();
    Joystick* stick = input->joystick.get();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(input->mobileInputs.moveJoystick.get(), stick);
    auto* base = stick->GetComponent<RectTransform>();
    Vector2 centre = base->canvas()->CanvasToScreenPoint(base->canvasRect().center());
    constexpr int kThumb = 3;
    EventSystem& events = EventSystem::current();
    events.PointerDown(centre, kThumb);
    events.PointerMove(centre + Vector2{0, 60}, kThumb);  // pushed forward, most of the way
    float startZ = Feet().z;
    Advance(0.3f);
    EXPECT_GT(stick->direction().y, 0.5f);
    EXPECT_GT(Feet().z, startZ + 0.2f) << "walked towards the counter";

    GameManager::instance->VipPanel->SetActive(true);
    Step(2);
    EXPECT_FLOAT_EQ(stick->GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(stick->direction(), Vector2()) << "a covered stick lets go";
    float coveredZ = Feet().z;
    Advance(0.5f);
    EXPECT_NEAR(Feet().z, coveredZ, 0.15f) << "stops within a few frames";
    // The finger is lifted while the panel still covers the stick, so no press is held when the
    // stick shows again.
    events.PointerUp(centre, kThumb);
    GameManager::instance->VipPanel->SetActive(false);
    Step(2);
    EXPECT_FLOAT_EQ(stick->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

}  // namespace
