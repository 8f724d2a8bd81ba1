#include "game/player/PlayerInteraction.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Alert.h"
#include "game/session/GameManager.h"
#include "game/tools/Stamp.h"
#include "tests/game/player/HandsRig.h"
#include "tests/services/ads/AdsFixture.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

enum class Ad { Watched, ClosedEarly, NoFill };

// The player at the origin looking along +Z, with the hand rig's markers, the action buttons
// and two props on the counter: one straight ahead, one to the right. The ad services run with
// a viewer that watches (or not) every rewarded ad.
class PlayerInteractionTest : public ads_testing::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Prefs::SetInt("isTutorial", 0);
        Control("ads.watch", "1");
        BeforeAds();
        MakeFacade();
        StartAds();
        game = Make("GameManager")->AddComponent<GameManager>();

        HandsRig player = HandsRig::BuildInactive();
        input = player.input;
        hands = player.hands;
        camera = player.camera;
        rig = player.rig;
        hands->grabAnimdur = 0.6f;
        hands->debugText = Make("Debug")->AddComponent<engine::Text>();
        hands->GrabAdIcon = Make("GrabAdIcon");
        hands->AdFillerObj = Make("AdFiller");
        hands->AdFiller = hands->AdFillerObj->AddComponent<engine::Image>();
        game->playerInteraction = hands;
        player.player->SetActive(true);

        ahead = MakeProp("Ahead", {0, 0, 2});
        right = MakeProp("Right", {2, 0, 2});
        Step();
    }

    virtual void BeforeAds() {}

    template <class T = Grabbable>
    T* MakeProp(const char* name, Vector3 position, float mass = 1.0f) {
        GameObject* object = Make(name);
        object->SetActive(false);
        object->transform().setPosition(position);
        object->AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->setMass(mass);
        body->setIsKinematic(true);
        auto* prop = object->AddComponent<T>();
        prop->outline = object->AddComponent<engine::Outline>();
        prop->getBackToTable = false;
        if constexpr (std::is_base_of_v<Stamp, T>) prop->stampPos = camera;  // its swing's aim
        object->SetActive(true);
        return prop;
    }

    void Aim(Vector3 point) {
        camera->setRotation(engine::Quaternion::LookRotation(point - camera->position()));
    }

    // Aims at the prop and waits for the next aim check to target it.
    void Target(Grabbable& prop) {
        Aim(prop.transform().position());
        ASSERT_TRUE(RunUntil([&] { return hands->targetedObject.get() == &prop; }, 0.25f));
    }

    // Runs frames until `seconds` of game time have passed since `from`.
    void AdvanceTo(float from, float seconds) {
        while (engine::Time::time() < from + seconds)
            Step();
    }

    engine::Animator& RightAnimator() const { return *rig->right.animator; }
    Vector3 RigPosition() const { return RightAnimator().transform().localPosition(); }
    Vector3 MarkerPosition(const char* pose) const {
        return rig->MarkerOf(pose, engine::HandSide::Right)->localPosition();
    }

    GameManager* game = nullptr;
    FP_Input* input = nullptr;
    PlayerInteraction* hands = nullptr;
    PlayerHands* rig = nullptr;
    Transform* camera = nullptr;
    Grabbable* ahead = nullptr;
    Grabbable* right = nullptr;
};

// [SECTION] aim check

TEST_F(PlayerInteractionTest, AimTargetsWhatIsInSightAndFitsTheButtonsFiveTimesASecond) {
    const Inputs& buttons = input->mobileInputs;
    Aim({0, 5, 2});
    Advance(0.25f);
    EXPECT_FALSE(buttons.grabButton->Interactable);
    EXPECT_FALSE(buttons.throwButton->Interactable);
    EXPECT_FALSE(buttons.useButton->Interactable);

    Target(*ahead);
    float targetedAt = engine::Time::time();
    EXPECT_TRUE(buttons.grabButton->Interactable);
    EXPECT_FALSE(buttons.throwButton->Interactable) << "nothing in hand";
    EXPECT_EQ(hands->debugText->text, "Hand Empty, Grabbable");
    Advance(0.1f);
    EXPECT_TRUE(ahead->outline->enabled());

    Aim(right->transform().position());
    AdvanceTo(targetedAt, 0.17f);
    EXPECT_EQ(hands->targetedObject.get(), ahead) << "no check before 0.2 s have passed";
    AdvanceTo(targetedAt, 0.23f);
    EXPECT_EQ(hands->targetedObject.get(), right);
    Advance(0.35f);
    EXPECT_FALSE(ahead->outline->enabled()) << "the old highlight faded out";
    EXPECT_TRUE(right->outline->enabled());

    Aim({0, 5, 2});
    Advance(0.25f);
    EXPECT_EQ(hands->targetedObject.get(), nullptr);
    EXPECT_EQ(hands->debugText->text, "");
    EXPECT_FALSE(buttons.grabButton->Interactable);
    Advance(0.35f);
    EXPECT_FALSE(right->outline->enabled());
}

TEST_F(PlayerInteractionTest, WhileAUsableItemIsHeldTheAimChangesNoTarget) {
    const Inputs& buttons = input->mobileInputs;
    Stamp* stamp = MakeProp<Stamp>("Stamp", {-2, 0, 2});
    hands->TryGrab(*stamp);
    Advance(1.2f);
    EXPECT_TRUE(buttons.throwButton->Interactable);
    EXPECT_TRUE(buttons.useButton->Interactable);
    EXPECT_TRUE(buttons.useButton->gameObject().activeSelf());

    Aim(right->transform().position());
    Advance(0.5f);
    EXPECT_EQ(hands->targetedObject.get(), nullptr);
    EXPECT_FALSE(right->outline->enabled());
    EXPECT_EQ(hands->grabbedObject.get(), stamp);
}

// [SECTION] grab and throw

// With a grab taking 0.6 s: the item starts into the hand at 0.2 s, the hand closes at 0.6 s,
// is in its holding pose at 0.8 s and lets go of the target at 1.0 s.
TEST_F(PlayerInteractionTest, GrabRunsOnItsTimeline) {
    Target(*ahead);
    hands->nextRaycastTime = 1e9f;  // no aim check to drop the target on its own
    float start = engine::Time::time();
    hands->TryGrab();
    EXPECT_EQ(hands->grabbedObject.get(), ahead) << "in hand at once, still to fly in";
    EXPECT_TRUE(RightAnimator().enabled());

    AdvanceTo(start, 0.17f);
    EXPECT_EQ(ahead->transform().parent(), nullptr);
    AdvanceTo(start, 0.23f);
    EXPECT_EQ(ahead->transform().parent(), hands->grabPoint.get());
    EXPECT_TRUE(ahead->rb->isKinematic());
    EXPECT_FALSE(ahead->coll->enabled()) << "no touches while it flies in";

    AdvanceTo(start, 0.57f);
    EXPECT_FALSE(RightAnimator().GetBool("Grab"));
    AdvanceTo(start, 0.63f);
    EXPECT_TRUE(RightAnimator().GetBool("Grab"));
    EXPECT_GT(Vector3::Distance(RigPosition(), MarkerPosition("Hold")), 1e-3f);

    AdvanceTo(start, 0.82f);
    EXPECT_LT(Vector3::Distance(RigPosition(), MarkerPosition("Hold")), 1e-4f);
    EXPECT_LT(Vector3::Distance(rig->right.bone->localPosition(), MarkerPosition("Rest")), 1e-4f);
    EXPECT_TRUE(ahead->coll->enabled()) << "on again after the flight";
    EXPECT_LT(Vector3::Distance(ahead->transform().localPosition(), ahead->grabPositionOffset),
              1e-4f);

    AdvanceTo(start, 0.97f);
    EXPECT_EQ(hands->targetedObject.get(), ahead);
    AdvanceTo(start, 1.03f);
    EXPECT_EQ(hands->targetedObject.get(), nullptr);
}

class ThrowSpeed : public PlayerInteractionTest, public ::testing::WithParamInterface<float> {};

// The impulse scales with the mass, so every item leaves along the view at throwForce; the
// same small sideways part, whatever the mass, is the swinging hand's own speed at the release.
TEST_P(ThrowSpeed, IsTheThrowForceAlongTheViewWhateverTheMass) {
    Grabbable* item = MakeProp("Item", {-2, 0, 2}, GetParam());
    camera->setRotation(engine::Quaternion::Euler(-10, 25, 0));
    hands->TryGrab(*item);
    Advance(1.2f);
    hands->ThrowObject();
    Advance(0.25f);
    EXPECT_EQ(hands->grabbedObject.get(), item) << "held for the first 0.3 s";
    Advance(0.1f);
    EXPECT_EQ(hands->grabbedObject.get(), nullptr);
    Vector3 velocity = item->rb->velocity();
    Vector3 forward = camera->forward();
    EXPECT_NEAR(Vector3::Dot(velocity, forward), hands->throwForce, 0.6f);
    Vector3 across = velocity - forward * Vector3::Dot(velocity, forward);
    across.y = 0;
    EXPECT_LT(across.magnitude(), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Masses, ThrowSpeed, ::testing::Values(0.2f, 1.0f, 8.0f));

// [SECTION] the rewarded grab

class RewardedGrab : public PlayerInteractionTest, public ::testing::WithParamInterface<Ad> {
protected:
    void BeforeAds() override {
        Control("ads.close_early", GetParam() == Ad::ClosedEarly ? "1" : "0");
        Control("ads.rewarded.fill", GetParam() == Ad::NoFill ? "0" : "1");
    }
};

// Looking at a locked prop fills the grab button over 2 s and then offers it through an ad;
// only a watched ad puts it into the hand.
TEST_P(RewardedGrab, LookingTwoSecondsOffersThePropAndOnlyAWatchedAdHandsItOver) {
    if (GetParam() != Ad::NoFill) {
        ASSERT_TRUE(RunUntil([this] { return controller->IsRewardedAdAvailable(); }, 3.0f));
    }
    Grabbable* locked = MakeProp("Locked", {-1, 0, 2});
    locked->isOnRewardedAd = true;
    Target(*locked);
    float start = engine::Time::time();
    EXPECT_TRUE(hands->GrabAdIcon->activeSelf());
    EXPECT_TRUE(hands->AdFillerObj->activeSelf());
    AdvanceTo(start, 1.0f);
    EXPECT_GT(hands->AdFiller->fillAmount(), 0.3f);
    EXPECT_LT(hands->AdFiller->fillAmount(), 0.95f);
    EXPECT_EQ(hands->grabbedObject.get(), nullptr);
    AdvanceTo(start, 2.05f);
    EXPECT_FALSE(hands->AdFillerObj->activeSelf());
    EXPECT_FLOAT_EQ(hands->AdFiller->fillAmount(), 0.0f);
    EXPECT_EQ(log().Contains("========== Rewarded Ad Available =========="),
              GetParam() != Ad::NoFill);

    Step();
    RunUntil([] { return sdk::ads::Mediation::Showing() == nullptr; }, 5.0f);
    Advance(1.5f);
    bool rewarded = GetParam() == Ad::Watched;
    EXPECT_EQ(hands->grabbedObject.get() == locked, rewarded);
    EXPECT_EQ(locked->transform().parent() == hands->grabPoint.get(), rewarded);
    if (!rewarded) {
        EXPECT_LT(Vector3::Distance(locked->transform().position(), {-1, 0, 2}), 1e-4f);
        EXPECT_TRUE(locked->IsRewardedProp()) << "still locked and on offer";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RewardedGrab,
                         ::testing::Values(Ad::Watched, Ad::ClosedEarly, Ad::NoFill));

// A rewarded ad of three seconds covers the game.
class LockedPropBehindAnAd : public PlayerInteractionTest {
protected:
    void BeforeAds() override { Control("ads.watch", "3"); }
};

// Behind a full-screen ad a locked prop in sight does not fill: the fill would ask for a second
// ad while one shows, and the "try later" alert would cover the game. Once the ad has gone, the
// fill starts over.
TEST_F(LockedPropBehindAnAd, FillsOnlyOnceTheAdHasGone) {
    ASSERT_TRUE(RunUntil([this] { return controller->IsRewardedAdAvailable(); }, 3.0f));
    Grabbable* locked = MakeProp("Locked", {-1, 0, 2});
    locked->isOnRewardedAd = true;
    facade->ShowRewardedAd("Test");
    ASSERT_TRUE(RunUntil([] { return sdk::ads::Mediation::Showing() != nullptr; }, 1.0f));
    Aim(locked->transform().position());
    Advance(1.0f);
    EXPECT_FALSE(hands->AdFillerObj->activeSelf());
    Advance(1.5f);
    EXPECT_EQ(engine::Alert::Current(), nullptr);
    EXPECT_FALSE(log().Contains("FullscreenAdAlreadyShowing"));
    ASSERT_TRUE(RunUntil([] { return sdk::ads::Mediation::Showing() == nullptr; }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return hands->targetedObject.get() == locked; }, 0.5f));
    EXPECT_TRUE(hands->AdFillerObj->activeSelf()) << "the fill starts over";
}

}  // namespace
