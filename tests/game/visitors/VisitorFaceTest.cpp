#include "engine/core/Random.h"
#include "game/outfits/OutfitSystem.h"
#include "game/outfits/Pellow_CharacterObject.h"
#include "tests/game/visitors/VisitorFixture.h"

// A face alone, with the fixture's clips: "Neutral" (shape 2 to 0), "Happy" (shape 2 to 100),
// "Sad" (3), "Angry" (4) and one mouth shape (11 to 80).
class FaceTest : public VisitorTest {
public:
    void SetUp() override {
        Stage(1);
        visitor = pool->GetVisitor({}, engine::Quaternion::identity());
        face = visitor->expressionManager.get();
        mesh = visitor->faceRenderer.get();
        visitor->startMoving = false;
    }
    float W(int index) const { return mesh->GetBlendShapeWeight(index); }

    Visitor* visitor = nullptr;
    BlendshapeAnimator* face = nullptr;
    engine::SkinnedMeshRenderer* mesh = nullptr;
};

TEST_F(FaceTest, ExpressionBlendsFromTheCurrentFaceAndEndsExactly) {
    mesh->SetBlendShapeWeight(2, 40);
    mesh->SetBlendShapeWeight(7, 55);
    face->PlayExpression("Happy");
    EXPECT_FLOAT_EQ(W(2), 40) << "the first step runs at once with t = 0";
    Advance(0.15f);
    EXPECT_NEAR(W(2), 70, 3);
    Advance(0.2f);
    EXPECT_FLOAT_EQ(W(2), 100);
    EXPECT_FLOAT_EQ(W(7), 55) << "shapes the clip does not name keep their weights";
}

TEST_F(FaceTest, UnknownExpressionLeavesTheRunningTransitionAlone) {
    face->PlayExpression("Happy");
    Advance(0.1f);
    face->PlayExpression("Bored");
    Advance(0.3f);
    EXPECT_FLOAT_EQ(W(2), 100);
}

TEST_F(FaceTest, FirstOfTwoClipsWithOneNameIsUsed) {
    face->expressionClips.insert(face->expressionClips.begin() + 1, {"Happy", {{5, 60}}, 0.1f});
    face->PlayExpression("Happy");
    Advance(0.4f);
    EXPECT_FLOAT_EQ(W(5), 60);
    EXPECT_FLOAT_EQ(W(2), 0);
}

// "Neutral" then at once another expression: the second starts from the face as it is.
TEST_F(FaceTest, DecisionExpressionReplacesNeutralAtOnce) {
    mesh->SetBlendShapeWeight(2, 30);
    face->PlayExpression("Neutral");
    face->PlayExpression("Angry");
    Advance(0.4f);
    EXPECT_FLOAT_EQ(W(2), 30);
    EXPECT_FLOAT_EQ(W(4), 100);
}

// 1.0 s at 0.15 s: mouth shapes at 0, 0.15, ... 0.9 (seven), then the mouth closes at 1.05 s.
TEST_F(FaceTest, LipMovementRunsWholeIntervalsThenCloses) {
    face->PlayRandomPhonemeSequence(1.0f, 0.15f);
    EXPECT_FLOAT_EQ(W(kLip), 80);
    Advance(1.02f);
    EXPECT_FLOAT_EQ(W(kLip), 80);
    Advance(0.06f);
    EXPECT_FLOAT_EQ(W(kLip), 0);
}

TEST_F(FaceTest, NamedLipMovementSkipsUnknownShapesButKeepsTheirTime) {
    face->PlayLipSyncSequence({"X", "A"}, 0.2f);
    EXPECT_FLOAT_EQ(W(kLip), 0);
    Advance(0.21f);
    EXPECT_FLOAT_EQ(W(kLip), 80);
    Advance(0.2f);
    EXPECT_FLOAT_EQ(W(kLip), 0);
}

TEST_F(FaceTest, BlinksCloseAndOpenWithinTheirTimeAfterARandomPause) {
    std::vector<float> closedAt;
    float blinkStart = -1;
    float previous = 0;
    for (float t = 0; t < 20; t += kFrame) {
        Step();
        float weight = W(face->leftEyeBlendShapeIndex);
        EXPECT_FLOAT_EQ(weight, W(face->rightEyeBlendShapeIndex));
        if (previous == 0 && weight > 0) blinkStart = t;
        if (weight == 100 && previous < 100) closedAt.push_back(t);
        if (previous > 0 && weight == 0) {
            EXPECT_LE(t - blinkStart, 0.15f + 3 * kFrame) << "one blink";
        }
        previous = weight;
    }
    ASSERT_GE(closedAt.size(), 3u);
    for (size_t i = 1; i < closedAt.size(); ++i) {
        float pause = closedAt[i] - closedAt[i - 1] - 0.15f;
        EXPECT_GE(pause, 2.0f - 2 * kFrame);
        EXPECT_LE(pause, 6.0f + 2 * kFrame);
    }
}

TEST_F(FaceTest, MouthOpensOnceAndNotAgainWhenOpen) {
    visitor->MouthOpen();
    EXPECT_TRUE(visitor->OpeningMouth);
    Advance(0.1f);
    visitor->MouthOpen();  // ignored while the first tween runs: it would restart from 0
    float during = W(kMouthOpen);
    EXPECT_GT(during, 0);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(W(kMouthOpen), 50);
    EXPECT_FALSE(visitor->OpeningMouth);
    visitor->MouthOpen();
    EXPECT_FALSE(visitor->OpeningMouth) << "already open";
    visitor->MouthClose();
    Advance(0.35f);
    EXPECT_FLOAT_EQ(W(kMouthOpen), 0);
}

TEST_F(FaceTest, SpokenLineMovesTheLipsForTheClipLength) {
    visitor->PlayRandomDialogue({Clip("line", 0.6f)});
    EXPECT_FLOAT_EQ(W(kLip), 80);
    Advance(0.55f);
    EXPECT_FLOAT_EQ(W(kLip), 80);
    Advance(0.2f);
    EXPECT_FLOAT_EQ(W(kLip), 0);
}

// A pooled visitor reset while still referenced has no lines; asking it for one says nothing.
TEST_F(FaceTest, LineAskedOfAResetVisitorPlaysNothing) {
    pool->ReturnVisitor(visitor);
    ASSERT_TRUE(visitor->voiceType.IsEmpty());
    visitor->PlayRandomDialogue(visitor->voiceType.entryDialogs);
    EXPECT_FLOAT_EQ(W(kLip), 0);

    // The same through the delayed entry line of a visitor called forward and then reset.
    visitor = pool->GetVisitor({}, engine::Quaternion::identity());
    visitor->GotoStandPos();
    Step(3);
    pool->ReturnVisitor(visitor);
    Advance(2.5f);
    EXPECT_FLOAT_EQ(W(kLip), 0);
}

TEST_F(FaceTest, VoiceComesFromTheSetOfTheOutfitsChestSize) {
    // No outfit: a flat chest, the male set.
    pool->ReturnVisitor(visitor);
    visitor = pool->GetVisitor({}, engine::Quaternion::identity());
    EXPECT_EQ(visitor->voiceType.approvalDialogs.front()->name, "male");

    visitor->outfitSystem = visitor->gameObject().AddComponent<OutfitSystem>();
    for (auto [size, voice] : {std::pair{49.9f, "male"}, {50.0f, "female"}, {80.0f, "female"}}) {
        visitor->outfitSystem->ChestSize = size;
        pool->ReturnVisitor(visitor);
        visitor = pool->GetVisitor({}, engine::Quaternion::identity());
        EXPECT_EQ(visitor->voiceType.approvalDialogs.front()->name, voice) << size;
    }
}

// The preset being put on decides at once, before its timed load reaches the body values.
TEST_F(FaceTest, APresetBeingPutOnDecidesTheVoiceAndAResetForgetsIt) {
    visitor->outfitSystem = visitor->gameObject().AddComponent<OutfitSystem>();
    Pellow_CharacterObject preset;
    preset.ChestSize = 70;
    visitor->outfitSystem->LoadFromObject(&preset);
    visitor->ChooseVoice();
    EXPECT_EQ(visitor->voiceType.approvalDialogs.front()->name, "female");
    EXPECT_EQ(visitor->outfitSystem->ChestSize, 0);

    pool->ReturnVisitor(visitor);
    EXPECT_FALSE(visitor->outfitSystem->characterData);
    EXPECT_FALSE(visitor->outfitSystem->_characterData);
}
