#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/Layers.h"
#include "game/player/PlayerHandsBuilder.h"
#include "game/visitors/VisitorWeapon.h"
#include "game/visitors/VisitorWeaponManager.h"
#include "game/visitors/VisitorWearables.h"
#include "tests/game/visitors/VisitorFixture.h"

using engine::GameObject;

namespace {

class VisitorWeaponsTest : public VisitorTest {
protected:
    // A body (inactive, as the pool keeps it) with `count` hidden weapons in its left hand.
    GameObject* ArmedBody(int count, VisitorWeaponManager** arms = nullptr) {
        GameObject* body = Make("Body");
        body->SetActive(false);
        GameObject* hand = Make("LeftHand", &body->transform());
        auto* manager = body->AddComponent<VisitorWeaponManager>();
        for (int i = 0; i < count; ++i)
            manager->LeftWeapons.push_back(Weapon(hand->transform()));
        if (arms != nullptr) *arms = manager;
        return body;
    }

    VisitorWeapon* Weapon(engine::Transform& hand) {
        GameObject* root = Make("Knife", &hand);
        root->AddComponent<engine::BoxCollider>();
        root->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        Make("Blade", &root->transform())
            ->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, nullptr);
        auto* weapon = root->AddComponent<VisitorWeapon>();
        root->SetActive(false);
        return weapon;
    }
};

// About a third of the bodies show a weapon in a hand that has some, exactly one at most;
// a hand with none never does.
TEST_F(VisitorWeaponsTest, AboutAThirdOfTheHandsWithWeaponsShowOne) {
    engine::Random::InitState(11);
    constexpr int kBodies = 300;
    int armed = 0;
    for (int i = 0; i < kBodies; ++i) {
        VisitorWeaponManager* arms = nullptr;
        ArmedBody(3, &arms)->SetActive(true);
        int shown = static_cast<int>(arms->ShownWeapons().size());
        EXPECT_LE(shown, 1);
        armed += shown;
    }
    EXPECT_NEAR(armed / static_cast<float>(kBodies), 0.34f, 0.07f);
    VisitorWeaponManager* empty = nullptr;
    for (int i = 0; i < 50; ++i) {
        ArmedBody(0, &empty)->SetActive(true);
        EXPECT_TRUE(empty->ShownWeapons().empty());
    }
}

// On the body a weapon shows only in the X-ray and does not push; taken, it is a solid prop
// in plain sight, and let go it returns to the counter, not to the body.
TEST_F(VisitorWeaponsTest, ATakenWeaponIsInPlainSightAndReturnsToTheCounter) {
    GameManager* manager = Stage(0);
    GameObject* spot = Make("Counter Spot");
    spot->transform().setPosition({1, 1, -2});
    manager->table = {&spot->transform()};
    GameObject* body = ArmedBody(0);
    body->transform().setPosition({0, 0, 12});
    VisitorWeapon* knife = Weapon(Make("RightHand", &body->transform())->transform());
    body->SetActive(true);
    knife->gameObject().SetActive(true);
    auto* blade = knife->GetComponentInChildren<engine::MeshRenderer>();
    EXPECT_EQ(blade->gameObject().layer(), Layers::XRay);
    EXPECT_TRUE(knife->coll->isTrigger());

    GameObject* player = Make("Player");
    PlayerHands& rig = PlayerHandsBuilder::Build(player->transform());
    knife->Grab(*rig.grabPoint, 0.2f, engine::Ease::Linear);
    Advance(0.5f);
    EXPECT_EQ(blade->gameObject().layer(), Layers::Props);
    EXPECT_FALSE(knife->coll->isTrigger());
    knife->Drop();
    Advance(knife->ReturnInSeconds + 0.1f);
    engine::Vector3 over =
        spot->transform().position() + engine::Vector3::up() * Grabbable::kDropHeight;
    EXPECT_NEAR((knife->transform().position() - over).magnitude(), 0, 0.05f)
        << "it drops onto the counter spot from above";
}

// A second shirt replaces the first and follows the body's bones.
TEST_F(VisitorWeaponsTest, EquippingTwiceLeavesOneShirtOnTheSkeleton) {
    GameObject* body = Make("Body");
    auto* skin = body->AddComponent<engine::SkinnedMeshRenderer>();
    skin->bones = {&Make("Chest", &body->transform())->transform()};
    skin->rootBone = &body->transform();
    auto* wearables = body->AddComponent<VisitorWearables>();
    wearables->shirtParent = &Make("Shirt Parent", &body->transform())->transform();
    wearables->characterRenderer = skin;
    GameObject* shirt = Make("Shirt");
    shirt->AddComponent<engine::SkinnedMeshRenderer>();
    shirt->SetActive(false);

    wearables->EquipShirt(*shirt);
    wearables->EquipShirt(*shirt);
    Step();
    ASSERT_EQ(wearables->shirtParent->childCount(), 1);
    auto* worn = wearables->currentShirt->GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(worn->bones, skin->bones);
    EXPECT_EQ(worn->rootBone, skin->rootBone);
}

}  // namespace
