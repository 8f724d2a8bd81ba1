/*
 * Checks how pieces worn by one character share its slots, hide or alter one another, and pick up
 * the body's shapes, bones and skin. A test typically builds a piece with MakePiece, puts it on
 * through Wear and reads the outcome from the system's slots, the body mesh or the skeleton.
 * Destruction takes effect only when a frame ends, so tests that expect a piece to go call Step
 * first and watch it through an engine::Ref, which then reads false. Checks with no Step before
 * them demand that the effect happens inside the call itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "game/outfits/OutfitSystem.h"
#include "tests/game/outfits/OutfitFixture.h"

using engine::Vector3;

namespace {

class OutfitSystemTest : public OutfitTest {
protected:
    void SetUp() override { MakeCharacter(); }

    // GoogleTest builds a new fixture object for each test, so the count starts at zero every
    // time.
    int changes = 0;
    // Called after the first piece is on, so that only later changes count. The handler is not
    // removed again; a second call in the same test would count each change twice.
    void CountChanges() {
        system->OnOutfitChanged.Add([this](Outfit*) { ++changes; });
    }
};

TEST_F(OutfitSystemTest, ASecondPieceOfASlotDestroysTheFirstAndTheSamePieceOnlyRaisesTheChange) {
    Outfit* fedora = Wear(*MakePiece("Fedora", OutfitType::Hat, {.attachPoint = "Head"}));
    Step();
    CountChanges();
    // Attaching the piece that already holds the slot must not treat it as its own predecessor and
    // destroy it: the change is raised once and the slot keeps the same transform.
    system->AttachSkinnedOutfit(*fedora);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(system->GetOutfit(OutfitType::Hat), &fedora->transform());

    // The raw fedora pointer dangles once the cap has replaced it and the frame has ended; the Ref
    // can still be asked.
    engine::Ref<Outfit> first(fedora);
    Outfit* cap = Wear(*MakePiece("Cap", OutfitType::Hat, {.attachPoint = "Head"}));
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(system->GetOutfit(OutfitType::Hat), &cap->transform());
}

TEST_F(OutfitSystemTest, ARemoverEmptiesItsSlotAndGoesBeforeItsFirstFrame) {
    engine::Ref<Outfit> hat(Wear(*MakePiece("Fedora", OutfitType::Hat, {.attachPoint = "Head"})));
    Outfit* remover = MakePiece("NoHat", OutfitType::Hat, {.attachPoint = "Head"});
    remover->removeOutfit = true;
    engine::Ref<Outfit> copy(Wear(*remover));
    Step(2);
    EXPECT_FALSE(hat);
    EXPECT_FALSE(copy);
    // The key has to stay in the map with a null value. The null check below need not tell an
    // emptied slot from an erased one, so the key is tested on its own.
    ASSERT_TRUE(system->Outfits.contains(OutfitType::Hat));
    EXPECT_EQ(system->GetOutfit(OutfitType::Hat), nullptr);
}

// A hair piece tucks itself under a hat: its alternate look while a hat is worn, its own when
// the hat is gone, hidden, or only the bare head stands in its slot.
TEST_F(OutfitSystemTest, HairShowsItsAlternateLookOnlyUnderAWornHat) {
    Outfit* hairTemplate = MakePiece("Hair", OutfitType::HairFront, {.attachPoint = "Head"});
    engine::GameObject* tucked = Make("Tucked", &hairTemplate->transform());
    hairTemplate->AlternateVisual.push_back({OutfitType::Hat, tucked});
    Outfit* hair = Wear(*hairTemplate);
    // Both looks are taken from the worn piece and not from the template, because the switching is
    // expected on the worn piece's own objects.
    engine::GameObject& primary = *hair->PrimaryVisual;
    engine::GameObject& alternate = *hair->AlternateVisual[0].alternateVisual;
    EXPECT_TRUE(primary.activeSelf());

    Outfit* hat = Wear(*MakePiece("Fedora", OutfitType::Hat, {.attachPoint = "Head"}));
    EXPECT_FALSE(primary.activeSelf());
    EXPECT_TRUE(alternate.activeSelf());
    // The hat keeps its slot and is merely deactivated. That alone must bring the hair's own look
    // back, and reactivating it must tuck the hair again, both without waiting for a frame.
    hat->gameObject().SetActive(false);
    EXPECT_TRUE(primary.activeSelf());
    hat->gameObject().SetActive(true);
    EXPECT_FALSE(primary.activeSelf());

    // The bare head also occupies the Hat slot, so an occupied slot is not enough to count as a
    // worn hat; the naked flag decides.
    Wear(*MakePiece("BareHead", OutfitType::Hat, {.attachPoint = "Head", .naked = true}));
    Step();
    EXPECT_TRUE(primary.activeSelf());
    EXPECT_FALSE(alternate.activeSelf());
}

TEST_F(OutfitSystemTest, AHatHidesTheHairItCannotBeWornWithAndGivesItBack) {
    Outfit* hair = Wear(*MakePiece("LongHair", OutfitType::HairBack, {.attachPoint = "Head"}));
    Outfit* hatTemplate = MakePiece("Fedora", OutfitType::Hat, {.attachPoint = "Head"});
    hatTemplate->IncompatibleSets.push_back({OutfitType::HairBack, false, {}});
    Outfit* hat = Wear(*hatTemplate);
    // Incompatible hair is deactivated, not destroyed, and its slot reads as empty meanwhile. The
    // hair pointer stays usable below for that reason.
    EXPECT_FALSE(hair->gameObject().activeSelf());
    EXPECT_FALSE(system->CheckIfOutfitExists(OutfitType::HairBack));

    hat->gameObject().SetActive(false);
    EXPECT_TRUE(hair->gameObject().activeSelf());
    EXPECT_EQ(system->GetOutfit(OutfitType::HairBack), &hair->transform());
}

// The hidden hair must not come back over the hair that took its slot meanwhile.
TEST_F(OutfitSystemTest, HiddenPieceWhoseSlotWasRetakenGoesInsteadOfTheNewerOne) {
    engine::Ref<Outfit> oldHair(
        Wear(*MakePiece("LongHair", OutfitType::HairBack, {.attachPoint = "Head"})));
    Outfit* hatTemplate = MakePiece("Fedora", OutfitType::Hat, {.attachPoint = "Head"});
    hatTemplate->IncompatibleSets.push_back({OutfitType::HairBack, false, {}});
    Outfit* hat = Wear(*hatTemplate);
    // The bun takes the slot while the long hair is hidden, so when the hat goes there are two
    // claimants for HairBack and the one already in the slot must win.
    engine::Ref<Outfit> bun(Wear(*MakePiece("Bun", OutfitType::HairBack, {.attachPoint = "Head"})));
    hat->gameObject().SetActive(false);  // same frame: the old hair is not destroyed yet
    Step();
    EXPECT_FALSE(oldHair);
    ASSERT_TRUE(bun);
    EXPECT_EQ(system->GetOutfit(OutfitType::HairBack), &bun->transform());
}

TEST_F(OutfitSystemTest, ChestAndGenderReachTheBodyAndThePiecesByTheirIndices) {
    // The shirt has two blend shapes and the belt one. Gender goes to a piece's index 0 and chest
    // to index 1, so the belt must take the 30 and let the 60 pass without an index to put it in.
    Outfit* top = Wear(*MakePiece("Shirt", OutfitType::Top, {.shapes = 2}));
    Outfit* belt = Wear(*MakePiece("Belt", OutfitType::Bottom, {.shapes = 1}));
    system->SetGender(30);
    system->SetChest(60);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(OutfitSystem::kGenderShape), 30);
    // Still zero at this point: neither gender nor chest may spill into another of the body's
    // shapes.
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(OutfitSystem::kFaceShape), 0);
    EXPECT_FLOAT_EQ(MeshOf(*top)->GetBlendShapeWeight(0), 30);
    EXPECT_FLOAT_EQ(MeshOf(*top)->GetBlendShapeWeight(1), 60);
    EXPECT_FLOAT_EQ(MeshOf(*belt)->GetBlendShapeWeight(0), 30);

    system->SetFace(40);
    system->SetEarElf(70);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(OutfitSystem::kFaceShape), 40);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(OutfitSystem::kEarElfShape), 70);
}

TEST_F(OutfitSystemTest, BoneScalesAndMirroredEyeSockets) {
    // These two are plain fields, and no frame runs before the checks, so SetShoulderWidth has to
    // apply them along with its own value. Height 0.1 gives the root 1 + 0.1 = 1.1 on each axis,
    // head size 0 gives 0.9, and shoulder width 0.2 gives 1.2 on x and y with z left at 1.
    system->height = 0.1f;
    system->headSize = 0.0f;
    system->SetShoulderWidth(0.2f);
    EXPECT_EQ(Bone("Root")->localScale(), Vector3(1.1f, 1.1f, 1.1f));
    EXPECT_NEAR(Bone("Head")->localScale().x, 0.9f, 1e-6f);
    EXPECT_EQ(Bone("LeftShoulder")->localScale(), Vector3(1.2f, 1.2f, 1.0f));

    // The right socket mirrors the position on z alone, 0.03 becoming -0.03, while the tilt turns
    // both sockets to the same rotation.
    system->EyeSocketPosition = {0.01f, 0.02f, 0.03f};
    system->SetEyeTilt(10);
    EXPECT_EQ(Bone("SocketLeft")->localPosition(), Vector3(0.01f, 0.02f, 0.03f));
    EXPECT_EQ(Bone("SocketRight")->localPosition(), Vector3(0.01f, 0.02f, -0.03f));
    EXPECT_NEAR(engine::Quaternion::Angle(Bone("SocketRight")->localRotation(),
                                          Bone("SocketLeft")->localRotation()),
                0.0f, 1e-3f);
}

// A clothing mesh moves onto the body's bones by name; only the bones the body replaced go.
TEST_F(OutfitSystemTest, RebindingDestroysOnlyTheBonesTheBodyReplaced) {
    Outfit* tail = MakePiece("Tail", OutfitType::Overall, {.boneNames = {"Chest", "TailBone"}});
    Outfit* worn = Wear(*tail);
    engine::SkinnedMeshRenderer* mesh = MeshOf(*worn);
    // TailBone has no counterpart on the body, so the mesh must go on using its own bone. The Ref
    // shows that the bone outlives the cleanup that removes the piece's duplicate Chest.
    engine::Ref<engine::Transform> ownTail = mesh->bones[1];
    Step();
    EXPECT_TRUE(worn->Initalized);
    EXPECT_EQ(mesh->bones[0].get(), Bone("Chest"));
    EXPECT_EQ(mesh->rootBone.get(), &system->transform());
    ASSERT_TRUE(ownTail);
    EXPECT_EQ(mesh->bones[1].get(), ownTail.get());
    EXPECT_EQ(worn->transform().Find("Bones/Chest"), nullptr);

    // An outline shell is bound the same way, keeping its own bones.
    auto* shell = MeshOf(*MakePiece("Shell", OutfitType::Overall, {.boneNames = {"Chest"}}));
    // Taken before BindToBody overwrites the entry. Unlike wearing, binding leaves the replaced
    // bone alive, so the Ref must still hold after the Step.
    engine::Ref<engine::Transform> shellBone = shell->bones[0];
    system->BindToBody(*shell);
    Step();
    EXPECT_EQ(shell->bones[0].get(), Bone("Chest"));
    EXPECT_TRUE(shellBone);
}

TEST_F(OutfitSystemTest, RigidPiecesRideOnTheirBoneAndAMissingBoneLeavesThemWhereTheyAre) {
    Outfit* hat = Wear(*MakePiece("Fedora", OutfitType::Hat, {.attachPoint = "Head"}));
    EXPECT_EQ(hat->transform().parent(), Bone("Head"));
    // The skeleton has no LeftFinger: the ring stays under the system's transform and the log
    // names the bone.
    Outfit* ring = Wear(*MakePiece("Ring", OutfitType::Gloves, {.attachPoint = "LeftFinger"}));
    EXPECT_EQ(ring->transform().parent(), &system->transform());
    EXPECT_TRUE(log().Contains("rides on bone 'LeftFinger'"));
}

TEST_F(OutfitSystemTest, SkinGoesToTheBodyTheSkinPiecesAndTheFaceButNotToClothes) {
    Outfit* naked = Wear(*MakePiece("BareTop", OutfitType::Top, {.material = "Naked_Skin_Top"}));
    Outfit* shoes = Wear(*MakePiece("Shoes", OutfitType::Feet));
    auto* face = Make("Face", &system->transform())->AddComponent<engine::SkinnedMeshRenderer>();
    // The face is not an outfit piece and gets the skin only through this list.
    system->skinWearers.emplace_back(face);
    engine::Material* skin = engine::Material::Create("Preset_Skin_Body");
    system->SetSkin(skin, false);
    EXPECT_EQ(body->sharedMaterial(), skin);
    EXPECT_EQ(MeshOf(*naked)->sharedMaterial(), skin);
    EXPECT_EQ(face->sharedMaterial(), skin);
    EXPECT_EQ(MeshOf(*shoes)->sharedMaterial()->name, "Piece_Outfit_Cloth");
}

TEST_F(OutfitSystemTest, RemovingAllPiecesDestroysThem) {
    engine::Ref<Outfit> hat(Wear(*MakePiece("Fedora", OutfitType::Hat, {.attachPoint = "Head"})));
    engine::Ref<Outfit> top(Wear(*MakePiece("Shirt", OutfitType::Top)));
    system->RemoveAllOutfits();
    Step();
    EXPECT_FALSE(hat);
    EXPECT_FALSE(top);
    EXPECT_EQ(system->GetOutfit(OutfitType::Hat), nullptr);
    EXPECT_EQ(system->GetOutfit(OutfitType::Top), nullptr);
}

}  // namespace
