/*
 * Tests what happens to a prop after a hand lets go of it, and how its outline fades. A dropped
 * prop returns after five seconds, either to the place where it started or to a random spot on the
 * counter, unless it is grabbed again first. The tests step time to just before and just after
 * each deadline, so changing a delay in Grabbable means changing the numbers here too. The fixture
 * supplies the counter spots through the GameManager's table.
 */
#include "game/player/Grabbable.h"

#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "game/session/GameManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A counter with three resting spots, a hand's grab point, and props made inactive so that
// their settings are in place before they first wake.
class GrabbableTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The preferences are opened and filled before the GameManager is added, so that whatever
        // it reads on waking is already there.
        engine::Prefs::OpenInMemory();
        engine::Prefs::SetInt("isTutorial", 0);
        game = Make("GameManager")->AddComponent<GameManager>();
        for (Vector3 spot : kSpots) {
            GameObject* point = Make("Spot");
            point->transform().setPosition(spot);
            game->table.push_back(&point->transform());
        }
        hand = &Make("GrabPoint")->transform();
        hand->setPosition({0, 1.5f, 0});
    }

    Grabbable* MakeProp(bool backToTable) {
        GameObject* object = Make("Prop");
        object->SetActive(false);
        object->transform().SetPositionAndRotation({2, 1, 3}, engine::Quaternion::Euler(0, 40, 0));
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<engine::Rigidbody>();
        auto* prop = object->AddComponent<Grabbable>();
        prop->outline = object->AddComponent<engine::Outline>();
        // The two flags are set as opposites, so that a prop has just one way home: its own
        // starting place or the counter.
        prop->autoGetStartPos = !backToTable;
        prop->getBackToTable = backToTable;
        object->SetActive(true);
        return prop;
    }

    void GrabAndDrop(Grabbable& prop) {
        prop.Grab(*hand, 0.3f, engine::Ease::OutQuad);
        // Longer than the 0.3 second grab, so the prop has reached the hand when it is dropped.
        // The return time runs from the drop, not from the grab.
        Advance(0.5f);
        prop.Drop();
    }

    // Where a returning item appears: over a spot, to drop onto what rests there.
    static bool OverASpot(Vector3 position) {
        for (Vector3 spot : kSpots)
            if (Vector3::Distance(position, spot + Vector3(0, Grabbable::kDropHeight, 0)) < 1e-4f)
                return true;
        return false;
    }

    static constexpr Vector3 kSpots[] = {{-0.5f, 1, 0.6f}, {0, 1, 0.6f}, {0.5f, 1, 0.6f}};
    GameManager* game = nullptr;
    engine::Transform* hand = nullptr;
};

// [SECTION] return to rest

TEST_F(GrabbableTest, DroppedPropWithAFixedPlaceIsBackThereAfterFiveSecondsAndStays) {
    Grabbable* prop = MakeProp(false);
    engine::Quaternion rest = prop->transform().rotation();
    GrabAndDrop(*prop);
    EXPECT_FALSE(prop->rb->isKinematic()) << "it falls freely";
    // 4.9 seconds after the drop the prop must still be away, and at 5.1 it must be back.
    Advance(4.9f);
    EXPECT_GT(Vector3::Distance(prop->transform().position(), {2, 1, 3}), 1.0f);
    Advance(0.2f);
    EXPECT_LT(Vector3::Distance(prop->transform().position(), {2, 1, 3}), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(prop->transform().rotation(), rest), 0.01f);
    // With nothing beneath it the prop would fall again if it were left to physics; staying
    // kinematic is what keeps it in place.
    Advance(1.0f);
    EXPECT_TRUE(prop->rb->isKinematic());
    EXPECT_LT(Vector3::Distance(prop->transform().position(), {2, 1, 3}), 1e-4f);
}

TEST_F(GrabbableTest, GrabbingAgainBeforeTheReturnCancelsIt) {
    Grabbable* prop = MakeProp(false);
    GrabAndDrop(*prop);
    Advance(3.0f);
    prop->Grab(*hand, 0.3f, engine::Ease::OutQuad);
    // Six seconds after the drop, so the five-second return would have struck by now had the
    // second grab not cancelled it.
    Advance(3.0f);
    EXPECT_EQ(prop->transform().parent(), hand);
    EXPECT_TRUE(prop->grabbed);
    EXPECT_LT(Vector3::Distance(prop->transform().position(), hand->position()), 1e-3f);
}

// Each return comes over a random counter spot, falls from 0.2 s later, and is 10 % smaller
// than the prop's own size however often it comes back: shrinking it each time made a stamp
// thrown aside a few hundred times too small to aim at.
TEST_F(GrabbableTest, CounterPropReturnsToACounterSpotAlwaysTheSameSmallerSize) {
    Grabbable* prop = MakeProp(true);
    for (int round = 0; round < 3; ++round) {
        GrabAndDrop(*prop);
        // Lands between the return at 5 seconds and the release 0.2 seconds later: the prop is
        // above its spot and still kinematic. Shrinking the current size each time would give 0.81
        // in the second round and 0.729 in the third, where 0.9 is expected.
        Advance(5.02f);
        EXPECT_TRUE(OverASpot(prop->transform().position())) << "round " << round;
        EXPECT_NEAR(prop->transform().localScale().x, 0.9f, 1e-4f) << "round " << round;
        EXPECT_TRUE(prop->rb->isKinematic());
        Advance(0.2f);
        EXPECT_FALSE(prop->rb->isKinematic()) << "settles onto the counter";
    }
}

// Dropped onto the counter it stays there; rolled off to the floor, out of the doorkeeper's
// reach, it comes back.
TEST_F(GrabbableTest, AReturnedItemThatFallsOffTheCounterComesBack) {
    GameObject* counter = Make("Counter Top");
    // Centred at 0.9 and 0.2 high, the counter has its top at y = 1, the height of the spots, and
    // it is wide enough to lie under all three.
    counter->transform().setPosition({0, 0.9f, 0.6f});
    counter->AddComponent<engine::BoxCollider>()->setSize({3, 0.2f, 1});
    Grabbable* kept = MakeProp(true);
    GrabAndDrop(*kept);
    // Four seconds after its return, the kept prop has outlasted the roughly three seconds after
    // which the lost one below is fetched back.
    Advance(5.02f + 4.0f);
    EXPECT_GT(kept->transform().position().y, 1.0f) << "it lies on the counter";
    EXPECT_FALSE(kept->rb->isKinematic()) << "and was not brought back";

    counter->SetActive(false);
    Grabbable* lost = MakeProp(true);
    GrabAndDrop(*lost);
    // Nothing stops this prop now. It is still below the floor 2.9 seconds after its return and
    // over a spot again by 3.1.
    Advance(5.02f + 2.9f);
    EXPECT_LT(lost->transform().position().y, 0.0f) << "nothing under it";
    Advance(0.2f);
    EXPECT_TRUE(OverASpot(lost->transform().position()));
}

// [SECTION] outline

TEST_F(GrabbableTest, OutlineFadesInAndOutAndEndsOffAfterQuickToggles) {
    Grabbable* prop = MakeProp(false);
    engine::Outline& outline = *prop->outline;
    EXPECT_FALSE(outline.enabled());
    prop->ShowOutline(false);
    Advance(0.35f);
    EXPECT_FALSE(outline.enabled()) << "hiding never switches it on";
    prop->ShowOutline(true);
    // Partway through the fade the alpha lies strictly between 0 and 1; after 0.35 seconds in all
    // it is full.
    Advance(0.1f);
    EXPECT_TRUE(outline.enabled());
    EXPECT_GT(outline.outlineColor.a, 0.0f);
    EXPECT_LT(outline.outlineColor.a, 1.0f);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(outline.outlineColor.a, 1.0f);
    EXPECT_EQ(outline.renderStyle, engine::OutlineRenderStyle::Single);
    EXPECT_TRUE(outline.outlinePass);
    EXPECT_FALSE(outline.frontFill || outline.backFill);

    prop->ShowOutline(false);
    Advance(0.1f);
    EXPECT_TRUE(outline.enabled()) << "still fading out";
    Advance(0.25f);
    EXPECT_FALSE(outline.enabled());
    EXPECT_FLOAT_EQ(outline.outlineColor.a, 0.0f);

    // Even rounds show and odd ones hide, so the last call hides. At 0.05 seconds apart each call
    // interrupts a fade still running, and no earlier one may win in the end.
    for (int i = 0; i < 6; ++i) {
        prop->ShowOutline(i % 2 == 0);
        Advance(0.05f);
    }
    Advance(0.4f);
    EXPECT_FALSE(outline.enabled());
    EXPECT_FLOAT_EQ(outline.outlineColor.a, 0.0f);
}

}  // namespace
