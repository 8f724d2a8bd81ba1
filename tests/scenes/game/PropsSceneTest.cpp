// The ten props of the game scene, taken from the counter and used on the visitor being
// inspected through the on-screen buttons.
#include <string>
#include <vector>

#include "engine/anim/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/Layers.h"
#include "game/props/Bomb.h"
#include "game/props/FlameThrower.h"
#include "game/props/JetPack.h"
#include "game/props/Pistol.h"
#include "game/props/Spray.h"
#include "game/props/Taser.h"
#include "game/props/WaterGun.h"
#include "tests/scenes/game/CounterScene.h"

using namespace engine;

namespace {

const char* const kProps[] = {"Taser",    "Pistol",       "Hammer", "BaseballBat", "BoxingGlove",
                              "WaterGun", "FlameThrower", "Bomb",   "Spray",       "JetPack"};

class PropsSceneTest : public CounterScene {
protected:
    template <class T>
    static T& Prop(const std::string& name) {
        auto* prop = dynamic_cast<T*>(Item(name));
        EXPECT_NE(prop, nullptr) << name;
        return *prop;
    }
    bool UseButtonOn() const { return driver->CanPress("use"); }
};

// Every prop lies on the counter within reach, and none stands in the way of another, of the
// stamps or of the inspection tools: looking at an item targets that item for the grab.
TEST_F(PropsSceneTest, EveryCounterItemCanBeAimedAtFromBehindTheCounter) {
    std::vector<std::string> items(std::begin(kProps), std::end(kProps));
    items.insert(items.end(), {"StampGreen", "StampRed", "Scanner", "XRayTablet", "BreathAnalyzer",
                               "TemperatureGun"});
    for (const std::string& name : items) {
        Grabbable* prop = Item(name);
        ASSERT_NE(prop, nullptr) << name;
        driver->LookAt(name);
        EXPECT_TRUE(RunUntil([&] { return Hands().targetedObject == prop; }, 5.0f)) << name;
    }
}

// A thrust that touches the visitor flashes its outfit and body with its skeleton for 2 s; a
// second thrust within those 2 s does not start a second electrocution, and everything is
// shown again and the skeleton back on its X-ray layer at the end.
TEST_F(PropsSceneTest, TheTaserElectrocutesOnceAtATimeAndRestoresTheBody) {
    TakeToVisitor("Taser");
    Visitor* visitor = Checked();
    Renderer& body = *visitor->outfitSystem->GetCharacterBody();
    Press("use");
    ASSERT_TRUE(RunUntil([&] { return !Lines("Electrocute").empty(); }, 1.0f));
    EXPECT_EQ(visitor->SkeletonMeshRenderer->gameObject().layer(), Layers::Default);
    int hidden = 0;
    for (int i = 0; i < 30; ++i, Step())
        hidden += body.enabled() ? 0 : 1;
    EXPECT_GT(hidden, 10) << "the body flashes off";
    Advance(0.3f);
    Press("use");
    Advance(2.2f);
    EXPECT_EQ(Lines("Electrocute").size(), 1u);
    EXPECT_TRUE(body.enabled());
    EXPECT_EQ(visitor->SkeletonMeshRenderer->gameObject().layer(), Layers::XRay);
}

// Each shot at the visitor's body angers it; the fifth fells it. The impact effect stays out of
// the hierarchy, so that no body can take it along when it goes.
TEST_F(PropsSceneTest, FivePistolShotsAngerTheVisitorFiveTimesAndTheFifthFellsIt) {
    TakeToVisitor("Pistol");
    Visitor* visitor = Checked();
    for (int shot = 0; shot < 5; ++shot) {
        EXPECT_NE(visitor->ragdoll->mode(), RagdollMode::Falling) << "before shot " << shot + 1;
        Press("use");
        Advance(0.3f);
    }
    EXPECT_EQ(Lines("AngryCount").size(), 5u);
    EXPECT_EQ(visitor->ragdoll->mode(), RagdollMode::Falling);
    EXPECT_EQ(Prop<Pistol>("Pistol").count, 0);
    EXPECT_EQ(Prop<Pistol>("Pistol").bulletEffect->transform().parent(), nullptr);
}

TEST_F(PropsSceneTest, AHammerBlowAngersTheVisitor) {
    TakeToVisitor("Hammer");
    Press("use");
    ASSERT_TRUE(RunUntil([&] { return !Lines("AngryCount").empty(); }, 1.0f));
    EXPECT_EQ(Lines("AngryCount")[0], "AngryCount 1");
}

// The arc lands on the visitor: a complaint at once and again 5 s later; switched off, it
// drains away from the nozzle.
TEST_F(PropsSceneTest, TheWaterStreamWetsTheVisitorEveryFiveSecondsAndDrainsWhenOff) {
    TakeToVisitor("WaterGun");
    WaterGun& gun = Prop<WaterGun>("WaterGun");
    LineRenderer& arc = *gun.waterStream->lineRenderer;
    Press("use");
    ASSERT_TRUE(RunUntil([&] { return Lines("Getting wet").size() == 1; }, 0.5f));
    EXPECT_GT(arc.positionCount(), 1);
    EXPECT_LE(arc.positionCount(), 31);
    EXPECT_TRUE(gun.waterStream->sphere->activeSelf()) << "it ends on the visitor";
    Advance(4.5f);
    EXPECT_EQ(Lines("Getting wet").size(), 1u);
    Advance(0.7f);
    EXPECT_EQ(Lines("Getting wet").size(), 2u);
    Press("use");
    ASSERT_TRUE(RunUntil([&] { return arc.positionCount() == 0; }, 1.0f));
    EXPECT_FALSE(gun.waterStream->sphere->activeSelf());
}

// The flame sets the visitor in its line burning; switched off, the burning stops at once.
TEST_F(PropsSceneTest, TheFlameBurnsTheVisitorInSightAndGoingOffPutsItOut) {
    TakeToVisitor("FlameThrower");
    Visitor* visitor = Checked();
    Press("use");
    ASSERT_TRUE(RunUntil([&] { return visitor->burnTime >= 0.0f; }, 0.5f));
    Advance(1.0f);
    EXPECT_TRUE(visitor->burnParticle->isEmitting());
    EXPECT_GT(visitor->burnTime, 2.5f) << "renewed while in sight";
    Press("use");
    Step();
    EXPECT_LT(visitor->burnTime, 0.0f);
}

// Planted: 0.5 s onto the chest and a 3 s fuse, then the blast fells the visitor; the bomb
// hangs where it went off and is back in its place 5 s later. The level stays as it was.
TEST_F(PropsSceneTest, TheBombBlowsTheVisitorOverAndReturnsToItsPlace) {
    Bomb& bomb = Prop<Bomb>("Bomb");
    Vector3 home = bomb.transform().position();
    int level = GameManager::levelNum();
    TakeToVisitor("Bomb");
    ASSERT_TRUE(RunUntil([&] { return UseButtonOn(); }, 0.5f));
    Visitor* visitor = Checked();
    Press("use");
    Step();
    EXPECT_FALSE(Hands().grabbedObject) << "it left the hand";
    Advance(3.4f);
    EXPECT_TRUE(Lines("Bomb blast").empty());
    ASSERT_TRUE(RunUntil([&] { return !Lines("Bomb blast").empty(); }, 0.3f));
    EXPECT_EQ(visitor->ragdoll->mode(), RagdollMode::Falling);
    Vector3 hanging = bomb.transform().position();
    EXPECT_EQ(bomb.transform().parent(), nullptr);
    Advance(4.8f);
    EXPECT_LT(Vector3::Distance(bomb.transform().position(), hanging), 0.01f) << "it hangs";
    Advance(0.4f);
    EXPECT_LT(Vector3::Distance(bomb.transform().position(), home), 0.01f);
    EXPECT_EQ(GameManager::levelNum(), level);
}

// A visitor already stamped is on its way out: the bomb is not offered and not planted, and the
// visitor leaves as it would (a bomb used to stop it on its way for good).
TEST_F(PropsSceneTest, ADecidedVisitorTakesNoBombAndWalksOn) {
    TakeToVisitor("Bomb");
    Visitor* visitor = Checked();
    visitor->stamped = true;
    Advance(0.3f);
    EXPECT_FALSE(UseButtonOn());
    Prop<Bomb>("Bomb").Use();
    EXPECT_TRUE(Hands().grabbedObject) << "still in hand";
    visitor->GoToRejectedPos1();
    ASSERT_TRUE(RunUntil([&] { return !visitor->gameObject().activeSelf(); }, 40.0f));
}

// Strapped on, the visitor counts as decided at once; it rises after 0.5 s and is turned away
// at the top 5 s later, advancing the level exactly once; the next visitor comes forward.
TEST_F(PropsSceneTest, TheJetPackCarriesTheVisitorOffAndTheLevelAdvancesOnce) {
    int level = GameManager::levelNum();
    TakeToVisitor("JetPack");
    ASSERT_TRUE(RunUntil([&] { return UseButtonOn(); }, 0.5f));
    Visitor* visitor = Checked();
    float ground = visitor->transform().position().y;
    Press("use");
    Step();
    EXPECT_FALSE(visitor->AwaitsDecision()) << "no stamp decides it any more";
    Advance(0.6f);
    EXPECT_GT(visitor->transform().position().y, ground);
    Advance(4.6f);
    EXPECT_TRUE(Lines("Rejected through jet pack").empty());
    ASSERT_TRUE(RunUntil([&] { return !Lines("Rejected through jet pack").empty(); }, 0.5f));
    EXPECT_EQ(GameManager::levelNum(), level + 1);
    EXPECT_FALSE(visitor->gameObject().activeSelf()) << "back in the pool";
    ASSERT_TRUE(RunUntil([&] { return Checked() != nullptr; }, 30.0f));
    EXPECT_EQ(GameManager::levelNum(), level + 1);
    EXPECT_EQ(Lines("Rejected through jet pack").size(), 1u);
}

// Blobs leave five times a second, stick to the body part they land on, and all go back to
// the pool once they have shrunk away.
TEST_F(PropsSceneTest, SprayBlobsStickToTheBodyAndComeBackToThePool) {
    TakeToVisitor("Spray");
    Spray& spray = Prop<Spray>("Spray");
    size_t pool = spray.sprayBalls.size();
    Press("use");
    Advance(1.05f);
    EXPECT_GE(pool - spray.sprayBalls.size(), 5u);
    bool onBone = false;
    for (Transform* bone : Checked()->GetComponentsInChildren<Transform>())
        for (int i = 0; i < bone->childCount(); ++i)
            onBone = onBone || bone->GetChild(i)->gameObject().name == "Paint Blob";
    EXPECT_TRUE(onBone);
    Press("use");
    Advance(8.0f);
    EXPECT_EQ(spray.sprayBalls.size(), pool);
}

}  // namespace
