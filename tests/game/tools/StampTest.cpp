#include "game/tools/Stamp.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Ragdoll.h"
#include "engine/anim/RagdollBone.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/storage/Prefs.h"
#include "game/player/PlayerHandsBuilder.h"
#include "game/player/PlayerInteraction.h"
#include "services/analytics/KorvuAnalysisManager.h"
#include "tests/game/visitors/VisitorFixture.h"

using engine::GameObject;

namespace {

// The queue of the visitor stage with the player's hands and both stamps. A touch is handed to
// the stamp as the physics would: a contact with a ragdoll bone on the "UI" layer.
class StampTest : public VisitorTest {
protected:
    void MakeHands(GameManager& manager) {
        Make("Analytics")->AddComponent<KorvuAnalysisManager>();
        GameObject* player = Make("Player");
        player->SetActive(false);
        player->AddComponent<FP_Input>();
        hands = player->AddComponent<PlayerInteraction>();
        engine::Transform& camera = Make("Camera", &player->transform())->transform();
        PlayerHands& rig = PlayerHandsBuilder::Build(camera);
        hands->playerCamera = &camera;
        hands->hands = &rig;
        hands->grabPoint = rig.grabPoint;
        aim = &Make("Aim", &camera)->transform();
        aim->setLocalPosition({0, 0, 4});
        player->SetActive(true);
        manager.playerInteraction = hands;
        green = MakeStamp("StampGreen", StampType::Green);
        red = MakeStamp("StampRed", StampType::Red);
    }

    Stamp* MakeStamp(const char* name, StampType type) {
        GameObject* object = Make(name);
        object->SetActive(false);
        auto* stamp = object->AddComponent<Stamp>();
        stamp->stampType = type;
        stamp->stampPos = aim;
        object->SetActive(true);
        return stamp;
    }

    // The first visitor standing at the counter, with one bone to touch.
    Visitor* AtCounter() {
        Visitor* visitor = pool->allVisitors[0].get();
        EXPECT_TRUE(RunUntil([&] { return visitor->visitorState == VisitorState::Checking; }, 15));
        auto* ragdoll = visitor->gameObject().AddComponent<engine::Ragdoll>();
        bone = Make("Spine", &visitor->transform());
        bone->setLayer(5);
        bone->AddComponent<engine::BoxCollider>();
        bone->AddComponent<engine::RagdollBone>()->ragdoll = ragdoll;
        return visitor;
    }

    void Touch(Stamp& stamp, GameObject& other, bool stamping = true) {
        stamp.isStamping = stamping;
        engine::Collision contact;
        contact.collider = other.GetComponent<engine::Collider>();
        contact.gameObject = &other;
        contact.transform = &other.transform();
        contact.contacts.push_back({other.transform().position(), {0, 0, -1}});
        stamp.OnCollisionEnter(contact);
    }

    int Events(const std::string& name) const {
        int count = 0;
        for (const engine::LogLine& line : log().lines)
            count += line.message == "Korvu_" + name;
        return count;
    }

    PlayerInteraction* hands = nullptr;
    engine::Transform* aim = nullptr;
    Stamp* green = nullptr;
    Stamp* red = nullptr;
    GameObject* bone = nullptr;
};

struct DecisionCase {
    StampType first;
    StampType second;
    int level;
    const char* event;  // empty: none is sent at that level
    VisitorState outcome;
};

class StampDecision : public StampTest, public ::testing::WithParamInterface<DecisionCase> {};

// The first touch decides, 1.5 s later; a later touch of either stamp, even while the visitor
// still stands there being inspected, is logged and changes nothing.
TEST_P(StampDecision, FirstTouchDecidesOnceAndLaterTouchesOfEitherStampDoNothing) {
    const DecisionCase& c = GetParam();
    engine::Prefs::SetInt("Level", c.level);
    MakeHands(*Stage(2));
    Visitor* visitor = AtCounter();
    Stamp& first = c.first == StampType::Green ? *green : *red;
    Stamp& second = c.second == StampType::Green ? *green : *red;

    Touch(first, *bone);
    EXPECT_TRUE(visitor->stamped);
    EXPECT_FALSE(first.isStamping) << "one swing takes at most one decision";
    Advance(0.5f);
    Touch(second, *bone);
    Touch(first, *bone);
    Advance(0.9f);
    EXPECT_EQ(visitor->visitorState, VisitorState::Checking) << "the decision waits 1.5 s";
    Advance(0.2f);
    EXPECT_EQ(visitor->visitorState, c.outcome);
    Advance(2.0f);
    EXPECT_EQ(visitor->visitorState, c.outcome);

    std::string level = std::to_string(c.level);
    EXPECT_EQ(Events("Person_" + level + "_Approved") + Events("Person_" + level + "_ReJected"),
              *c.event ? 1 : 0);
    if (*c.event) {
        EXPECT_EQ(Events(c.event), 1);
    }
    int logged = 0;
    for (const engine::LogLine& line : log().lines)
        logged += line.message.rfind("Stamp ", 0) == 0;
    EXPECT_EQ(logged, 3) << "every touch while stamping is logged";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StampDecision,
    ::testing::Values(DecisionCase{StampType::Green, StampType::Green, 4, "Person_4_Approved",
                                   VisitorState::Approved},
                      DecisionCase{StampType::Green, StampType::Red, 1, "Person_1_Approved",
                                   VisitorState::Approved},
                      DecisionCase{StampType::Red, StampType::Green, 29, "Person_29_ReJected",
                                   VisitorState::Declined},
                      DecisionCase{StampType::Red, StampType::Red, 31, "",
                                   VisitorState::Declined}));

// During the VIP offer, and for touches that are no stamping or no visitor bone, nothing is
// decided and nothing marks the visitor.
TEST_F(StampTest, TouchesOutsideAnInspectionDecideNothing) {
    MakeHands(*Stage(2));
    Visitor* visitor = AtCounter();
    GameObject* counter = Make("Counter");
    counter->AddComponent<engine::BoxCollider>();
    counter->setLayer(5);

    Touch(*green, *bone, false);
    Touch(*green, *counter);
    visitor->visitorState = VisitorState::VipOffer;
    Touch(*green, *bone);
    Touch(*red, *bone);
    Advance(2.0f);

    EXPECT_FALSE(visitor->stamped);
    EXPECT_EQ(visitor->visitorState, VisitorState::VipOffer);
    EXPECT_EQ(Events("Person_1_Approved") + Events("Person_1_ReJected"), 0);
    EXPECT_TRUE(log().Contains("Stamp Red")) << "the touch is still logged";
}

// The swing: a second use during it does nothing; once the hand is back at rest, the step
// waiting for "stamped" ends whether or not the stamp touched anyone, and no other step does.
class StampTutorial : public StampTest, public ::testing::WithParamInterface<int> {};

TEST_P(StampTutorial, FinishedSwingEndsTheStepWaitingForStampedOnlyAndOnce) {
    int step = GetParam();
    GameManager* manager = Stage(0);
    MakeHands(*manager);
    manager->tutorialData.resize(11);
    manager->tutorialData[9].waitsFor = {TutorialCue::Stamped};
    hands->TryGrab(*green);
    Advance(1.0f);
    GameManager::setIsTutorial(true);
    manager->tutorialIndex = step;

    green->Use();
    Advance(0.1f);
    green->Use();
    Advance(0.15f);
    EXPECT_TRUE(green->isStamping) << "armed from 0.2 s on";
    Advance(0.5f);
    EXPECT_FALSE(green->swinging());
    EXPECT_FALSE(green->isStamping);
    Advance(0.5f);
    EXPECT_EQ(manager->tutorialIndex, step == 9 ? 10 : step);
}

INSTANTIATE_TEST_SUITE_P(Steps, StampTutorial, ::testing::Values(8, 9));

}  // namespace
