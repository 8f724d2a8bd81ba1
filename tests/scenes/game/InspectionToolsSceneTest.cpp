/*
 * Loads the game scenes with scripted platform services and checks their layout: the counter tools
 * can be seen and reached, and visitor bodies are fitted for the X-ray. SetUp puts the prefs, the
 * asset root and the services in place before it registers the scenes. Play then goes through the
 * main menu and returns once GameManager exists. Each test sets its prefs before Play, so that
 * they are there when the scenes load, and looks up scene objects only after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedReachability.h"
#include "engine/platform/ScriptedWebClient.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/Layers.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/MainMenu.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorWeaponManager.h"
#include "scenes/game/GameScenes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceAssets.h"

using engine::Prefs;
using engine::Vector3;

namespace {

// Matched exactly against game object names by Item, so renaming a tool in the scene makes the
// lookup come back null and the test fail.
const char* const kCounterTools[] = {"XRayTablet", "Scanner",        "StampGreen",
                                     "StampRed",   "BreathAnalyzer", "TemperatureGun"};

class InspectionToolsSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        engine::Resources::SetRoot(engine::testing::SourceAssets());
        // The loader's services ask the network: the test stays off it.
        engine::Platform::Install(std::make_unique<engine::ScriptedReachability>());
        engine::Platform::Install(std::make_unique<engine::ScriptedWebClient>());
        for (const engine::SceneEntry& entry : GameBuildList())
            AddScene(entry.name, entry.build);
    }
    void TearDown() override {
        // The services are reset last, so whatever the base teardown runs still finds the scripted
        // ones.
        EngineTest::TearDown();
        engine::Platform::Reset();
    }

    void Play() {
        world().LoadScene(0);
        ASSERT_TRUE(RunUntil(
            [] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 5.0f));
        Advance(0.5f);
        // Calls the menu's handler directly, so the test does not depend on where the button is
        // drawn.
        world().FindObjectOfType<MainMenu>()->PlayButton();
        ASSERT_TRUE(RunUntil([] { return GameManager::instance.get() != nullptr; }, 5.0f));
        Advance(0.5f);
    }

    // Returns the first grabbable with exactly this name, or null when there is none; callers
    // assert on it before use.
    static Grabbable* Item(const std::string& name) {
        for (Grabbable* item : engine::World::Current().FindObjectsOfType<Grabbable>())
            if (item->gameObject().name == name) return item;
        return nullptr;
    }
};

// From where the doorkeeper starts, looking ahead, every tool and both stamps lie in view and
// within reach, and none sits on a place kept for the props or the display stands.
TEST_F(InspectionToolsSceneTest, EveryToolLiesInViewAndInReachOnItsOwnSpot) {
    Prefs::SetInt("isTutorial", 0);
    Play();
    GameManager& game = *GameManager::instance;
    engine::Camera& eye = *game.playerCamera;
    float reach = game.playerInteraction->grabRange;
    for (const char* name : kCounterTools) {
        Grabbable* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        Vector3 at = item->transform().position();
        Vector3 view = eye.WorldToViewportPoint(at);
        // Viewport x and y run from 0 to 1 across the picture. The z check is needed because a
        // point behind the camera can also land in that range. The margin rejects a tool at x =
        // 0.03, which is on screen but at the very edge.
        EXPECT_TRUE(view.z > 0 && view.x > 0.05f && view.x < 0.95f && view.y > 0.05f &&
                    view.y < 0.95f)
            << name << " at " << view.x << ", " << view.y;
        EXPECT_LT((at - eye.transform().position()).magnitude(), reach) << name;
        for (const engine::Ref<engine::Transform>& spot : game.table)
            EXPECT_GT((spot->position() - at).magnitude(), 0.2f) << name << " on a prop's place";
    }
    EXPECT_EQ(game.table.size(), 10u) << "room for ten props";
}

// Every visitor body hides its weapons for the X-ray to find, and its X-ray body can ride on
// the body's bones: the visitor binds it to the body's bone list, index for index.
TEST_F(InspectionToolsSceneTest, EveryVisitorBodyCarriesHiddenWeaponsAndAnXRayBody) {
    Prefs::SetInt("isTutorial", 0);
    Play();
    for (Visitor* visitor : engine::World::Current().FindObjectsOfType<Visitor>(true)) {
        const std::string& name = visitor->gameObject().name;
        auto* arms = visitor->GetComponent<VisitorWeaponManager>();
        ASSERT_NE(arms, nullptr) << name;
        EXPECT_EQ(arms->LeftWeapons.size(), 3u);
        EXPECT_EQ(arms->RightWeapons.size(), 3u);
        ASSERT_TRUE(visitor->SkeletonMeshRenderer && visitor->RefMeshRenderer) << name;
        EXPECT_EQ(visitor->SkeletonMeshRenderer->gameObject().layer(), Layers::XRay) << name;
        const std::vector<std::string>& xray = visitor->SkeletonMeshRenderer->sharedMesh->boneNames;
        const std::vector<std::string>& body = visitor->RefMeshRenderer->sharedMesh->boneNames;
        // The X-ray mesh may use fewer bones than the body, but its list must be the start of the
        // body's: {A, B} fits {A, B, C}, {B, A} does not. Stopping here on a longer list also
        // keeps body[bone] in range.
        ASSERT_LE(xray.size(), body.size()) << name;
        for (size_t bone = 0; bone < xray.size(); ++bone)
            EXPECT_EQ(xray[bone], body[bone]) << name << ", bone " << bone;
    }
}

}  // namespace
