#include "game/tools/BreathAnalyzer.h"

#include <gtest/gtest.h>

#include "tests/game/tools/ToolFixture.h"

using engine::Vector3;

namespace {

const Vector3 kAhead{0, 0, 1};
const Vector3 kAway{1, 0, 0};

class BreathAnalyzerTest : public ToolTest {
protected:
    void SetUp() override {
        manager = StageWithPlayer(2);
        analyzer = MakeTool<BreathAnalyzer>("BreathAnalyzer");
        analyzer->needle = &Make("needle", &analyzer->transform())->transform();
        analyzer->needleLow = &Make("needleLow", &analyzer->transform())->transform();
        analyzer->needleHigh = &Make("needleHigh", &analyzer->transform())->transform();
        analyzer->needleLow->setLocalPosition({-0.03f, 0, 0});
        analyzer->needleHigh->setLocalPosition({0.03f, 0, 0});
        analyzer->range = 5.0f;
        analyzer->mouthLocalPos = {0, 0, 0.1f};
        analyzer->grabCue = TutorialCue::GrabbedTool;
        analyzer->gameObject().SetActive(true);
        resting = analyzer->transform().position();
    }

    float MouthWeight(const Visitor& visitor) const {
        return visitor.faceRenderer->GetBlendShapeWeight(visitor.mouthOpenBlendShapeIndex);
    }

    // Held and aimed at the visitor until it has its mouth open.
    void AimAt(Visitor& visitor) {
        Hold(*analyzer);
        LookAt(visitor.transform().position() - camera->position());
        Advance(0.6f);
    }

    GameManager* manager = nullptr;
    BreathAnalyzer* analyzer = nullptr;
    Vector3 resting;
};

// Aimed at the visitor being inspected, the mouth opens and use lights up; looking away closes
// the mouth and greys use out within one aiming interval.
TEST_F(BreathAnalyzerTest, AimingOpensTheMouthAndLooksAwayCloseIt) {
    Visitor* visitor = AtCounter();
    AimAt(*visitor);
    EXPECT_TRUE(UseLit());
    EXPECT_GT(MouthWeight(*visitor), 40.0f);
    LookAt(kAway);
    Advance(0.2f);
    EXPECT_FALSE(UseLit());
    Advance(0.4f);
    EXPECT_LT(MouthWeight(*visitor), 1.0f);
}

// A visitor still walking up or waiting is no one to test.
TEST_F(BreathAnalyzerTest, AVisitorNotBeingInspectedNeitherOpensNorLightsUse) {
    Visitor* visitor = pool->allVisitors[0].get();
    ASSERT_TRUE(RunUntil([&] { return visitor->gameObject().activeInHierarchy(); }, 5));
    Hold(*analyzer);
    input->mobileInputs.useButton->SetInteractable(false);
    for (int i = 0; i < 10; ++i) {
        if (visitor->visitorState == VisitorState::Checking) break;
        LookAt(visitor->transform().position() - camera->position());
        Advance(0.2f);
        EXPECT_FALSE(UseLit());
        EXPECT_LT(MouthWeight(*visitor), 1.0f);
    }
}

struct NeedleCase {
    float drunkVal;
    float needleX;  // between the marks at -0.03 and 0.03
};

class BreathAnalyzerNeedle : public BreathAnalyzerTest,
                             public ::testing::WithParamInterface<NeedleCase> {};

// Use puts it into the mouth, out of the hand, and the needle goes to the clamped reading.
TEST_P(BreathAnalyzerNeedle, UsePutsItIntoTheMouthAndTheNeedleShowsTheReading) {
    Visitor* visitor = AtCounter();
    visitor->drunkVal = GetParam().drunkVal;
    AimAt(*visitor);
    hands->grabbedObject->GetComponent<BreathAnalyzer>()->Use();
    Advance(0.6f);
    EXPECT_EQ(analyzer->transform().parent(), visitor->mouthContainer.get());
    EXPECT_FALSE(hands->grabbedObject) << "the hand lets go";
    EXPECT_FALSE(analyzer->grabbed);
    EXPECT_TRUE(analyzer->coll->isTrigger()) << "it must not push the visitor";
    EXPECT_NEAR(analyzer->needle->localPosition().x, GetParam().needleX, 1e-4f);
    EXPECT_NEAR(analyzer->transform().localPosition().z, 0.1f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Readings, BreathAnalyzerNeedle,
                         ::testing::Values(NeedleCase{0.5f, 0.0f}, NeedleCase{0.1f, -0.024f},
                                           NeedleCase{-0.5f, -0.03f}, NeedleCase{1.7f, 0.03f}));

// Taken from the mouth it is the player's again and the mouth closes.
TEST_F(BreathAnalyzerTest, TakingItFromTheMouthClosesTheMouth) {
    Visitor* visitor = AtCounter();
    AimAt(*visitor);
    analyzer->Use();
    Advance(0.6f);
    hands->TryGrab(*analyzer);
    Advance(1.0f);
    EXPECT_FALSE(analyzer->inMouthVisitor);
    EXPECT_FALSE(analyzer->coll->isTrigger());
    EXPECT_EQ(hands->grabbedObject.get(), analyzer);
}

// Decided since the last look, the visitor is no longer offered: use greys out and does
// nothing; with no one in sight use does nothing either, and nothing is reported wrong.
TEST_F(BreathAnalyzerTest, UseOnAVisitorNoLongerInspectedOrOnNoOneDoesNothing) {
    Visitor* visitor = AtCounter();
    AimAt(*visitor);
    visitor->GoToCasino();
    size_t since = log().lines.size();
    analyzer->Use();
    Advance(0.3f);
    EXPECT_FALSE(UseLit());
    EXPECT_EQ(hands->grabbedObject.get(), analyzer);
    LookAt(kAway);
    Advance(0.3f);
    analyzer->Use();
    Advance(0.3f);
    EXPECT_EQ(hands->grabbedObject.get(), analyzer);
    EXPECT_FALSE(analyzer->inMouthVisitor);
    for (size_t i = since; i < log().lines.size(); ++i)
        EXPECT_NE(log().lines[i].level, engine::LogLevel::Error) << log().lines[i].message;
}

// Left in the mouth of a visitor who walks off, it goes back to its place on the counter when
// the body returns to the pool, instead of vanishing with it.
TEST_F(BreathAnalyzerTest, LeftInADepartingMouthItComesBackToTheCounter) {
    Visitor* visitor = AtCounter();
    AimAt(*visitor);
    analyzer->Use();
    Advance(0.6f);
    pool->ReturnVisitor(visitor);
    Step();
    EXPECT_EQ(analyzer->transform().parent(), nullptr);
    EXPECT_TRUE(analyzer->gameObject().activeInHierarchy());
    EXPECT_NEAR((analyzer->transform().position() - resting).magnitude(), 0.0f, 1e-4f);
    EXPECT_FALSE(analyzer->inMouthVisitor);
}

// In the tutorial, the grab ends the step waiting for a tool and the first insertion the step
// waiting for its use.
TEST_F(BreathAnalyzerTest, TheTutorialStepsForGrabbingAndUsingItEnd) {
    Visitor* visitor = AtCounter();
    manager->tutorialData.resize(11);
    manager->tutorialData[4].waitsFor = {TutorialCue::GrabbedTool, TutorialCue::GrabbedStamp};
    manager->tutorialData[5].waitsFor = {TutorialCue::UsedTool};
    GameManager::setIsTutorial(true);
    manager->tutorialIndex = 4;
    AimAt(*visitor);
    EXPECT_EQ(manager->tutorialIndex, 5);
    analyzer->Use();
    EXPECT_EQ(manager->tutorialIndex, 6);
}

}  // namespace
