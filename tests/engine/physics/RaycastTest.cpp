/*
 * These tests cast rays from the origin, mostly along +z, at colliders placed in known spots, and
 * check which one is hit and what the hit reports. Wall() and FirstHit() reduce a case to the name
 * of the nearest collider that the layer mask and the trigger rule let through. Most queries run
 * without a step beforehand, so they also depend on colliders being found where their transforms
 * are now. The last test covers the layer names from which masks are built.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class RaycastTest : public PhysicsTest {
public:
    // A wall across the ray's path at z, on `layer`.
    GameObject* Wall(const std::string& name, float z, int layer, bool trigger = false) {
        GameObject* wall = Make(name);
        wall->setLayer(layer);
        wall->transform().setPosition({0, 0, z});
        BoxCollider* box = wall->AddComponent<BoxCollider>();
        box->setSize({4, 4, 0.2f});
        box->setIsTrigger(trigger);
        return wall;
    }
    // Returns the name of the nearest object that passes both filters, or "none", so that a miss
    // can stand in a table of expected names.
    std::string FirstHit(int mask, QueryTriggerInteraction triggers) {
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, mask, triggers)) return "none";
        return hit.collider->gameObject().name;
    }
};

TEST_F(RaycastTest, LayerMasksAndTriggersDecideWhatTheRayHits) {
    // Along +z: a trigger, then walls on "Ignore Raycast", "UI" and "Default".
    Wall("Trigger", 2, 0, true);
    Wall("IgnoreRaycast", 4, 2);
    Wall("Bone", 6, 5);
    Wall("Default", 8, 0);
    using Q = QueryTriggerInteraction;
    // Whatever a case filters out is passed through and the next wall counts. For example, the
    // default layers without triggers skip the trigger at 2 and the wall on layer 2 at 4, and so
    // reach Bone at 6.
    struct Case {
        int mask;
        Q triggers;
        const char* expected;
    } cases[] = {
        {Physics::DefaultRaycastLayers, Q::UseGlobal, "Trigger"},
        {Physics::DefaultRaycastLayers, Q::Ignore, "Bone"},
        {Physics::AllLayers, Q::Ignore, "IgnoreRaycast"},
        {LayerMask::GetMask({"UI"}), Q::Collide, "Bone"},
        {LayerMask::GetMask({"Default"}), Q::Ignore, "Default"},
        {LayerMask::GetMask({"Water"}), Q::Collide, "none"},
        {0, Q::Collide, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstHit(c.mask, c.triggers), c.expected) << std::hex << c.mask;
}

TEST_F(RaycastTest, TheGlobalSettingDecidesForCallsThatDoNotSay) {
    Wall("Trigger", 2, 0, true);
    Wall("Default", 8, 0);
    Physics::queriesHitTriggers = false;
    std::string withoutTriggers = FirstHit(Physics::AllLayers, QueryTriggerInteraction::UseGlobal);
    // The flag is global, so it is put back before the expectation and later tests find triggers
    // included again.
    Physics::queriesHitTriggers = true;
    EXPECT_EQ(withoutTriggers, "Default");
}

TEST_F(RaycastTest, AHitReportsPointNormalDistanceAndWhatWasHit) {
    GameObject* crate = Box("Crate", {0, 0, 5});
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come out in world units and
    // not in multiples of it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    // The crate's centre is at 5 and its near face half a metre closer.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(Vector3::Approximately(hit.point, {0, 0, 4.5f}, 1e-3f));
    EXPECT_TRUE(Vector3::Approximately(hit.normal, {0, 0, -1}, 1e-3f));
    EXPECT_EQ(hit.collider, crate->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, &Body(crate));
    EXPECT_EQ(hit.transform, &crate->transform());
}

TEST_F(RaycastTest, RaysEndAtTheirLengthAndPassCollidersTheyStartIn) {
    // The ray starts at the centre of this box and must not report it.
    Box("Near", {0, 0, 0});
    Box("Far", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Far");
    // The near face of Far is at 4.5, just beyond the ray's length.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f)) << "no direction, no ray";
}

TEST_F(RaycastTest, ObjectsMovedSinceTheLastStepAreFoundWhereTheyAreNow) {
    GameObject* wall = Wall("Wall", 3, 0);
    Step();
    // No step follows, so a query that used the positions of the last one would still hit the wall
    // at x = 0.
    wall->transform().setPosition({10, 0, 3});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall->SetActive(false);
    // Back in the ray's path, so only its being inactive can explain the miss.
    wall->transform().setPosition({0, 0, 3});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1})) << "inactive colliders are not there";
}

TEST_F(RaycastTest, EachChildOfACompoundBodyIsHitOnItsOwnLayer) {
    GameObject* body = Make("Body");
    body->transform().setPosition({0, 0, 5});
    // The only body is on the parent; the two children add just colliders, each with a layer of
    // its own.
    body->AddComponent<Rigidbody>()->setIsKinematic(true);
    GameObject* front = Make("Front", &body->transform());
    front->transform().setLocalPosition({0, 0, -1});
    front->setLayer(2);
    front->AddComponent<BoxCollider>()->setSize({1, 1, 0.2f});
    GameObject* back = Make("Back", &body->transform());
    back->transform().setLocalPosition({0, 0, 1});
    back->AddComponent<BoxCollider>()->setSize({1, 1, 0.2f});
    // Front stands nearer, at z = 4 against 6, but its layer 2 is not in the mask. Had the body a
    // single layer for all its parts, both queries would give the same answer.
    EXPECT_EQ(FirstHit(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore), "Back");
    EXPECT_EQ(FirstHit(Physics::AllLayers, QueryTriggerInteraction::Ignore), "Front");
}

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    // An unknown name adds no bit, so the mask is 1 + 32 = 33.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "Nope"}), (1 << 0) | (1 << 5));
    LayerMask::SetLayerName(9, "XRay");
    EXPECT_EQ(LayerMask::NameToLayer("XRay"), 9);
    EXPECT_EQ(LayerMask::LayerToName(9), "XRay");
    // Names are kept statically, so the layer is made nameless again for later tests.
    LayerMask::SetLayerName(9, "");
    // A number beyond the 32 bits of a mask gives an empty name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

}  // namespace
}  // namespace engine::testing
