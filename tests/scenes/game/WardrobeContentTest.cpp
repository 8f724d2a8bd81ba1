/*
 * Loads the shipped wardrobe records and character presets from the source assets and dresses
 * pooled visitors in them, checking that the pieces match the records and that nothing above Info
 * level is logged. The first fixture registers the loaders, lays a floor and builds the visitor
 * pool; its helpers load a preset and dress a visitor. The second fixture builds on it, placing
 * two visitors before a player whose hands take a hat off one and put it on the other. Dressing
 * and grabbing take simulated time, so the tests advance the clock before they look at the
 * outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "game/autoplay/InputDriver.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/Outfit.h"
#include "game/outfits/OutfitCatalog.h"
#include "game/outfits/OutfitSystem.h"
#include "game/outfits/Pellow_CharacterObject.h"
#include "game/outfits/Wearable.h"
#include "game/outfits/WearableOutline.h"
#include "game/outfits/WearablesDatabase.h"
#include "game/player/PlayerInteraction.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/outfits/Wardrobe.h"
#include "scenes/game/visitors/VisitorBodies.h"
#include "tests/game/player/HandsRig.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SourceAssets.h"

namespace {

const std::filesystem::path kAssets = engine::testing::SourceAssets();
// Presets are numbered from 0, so the loops cover Characters/Character0 to Characters/Character26.
constexpr int kPresets = 27;

// The shipped wardrobe and presets on the game's own visitor bodies.
class WardrobeContentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        engine::Resources::SetRoot(kAssets);
        // Loaders and wardrobe are registered before the pool is built and before any preset is
        // loaded, as both depend on those templates.
        scenekit::RegisterAssetLoaders();
        RegisterWardrobe();
        spawn = &Make("Spawn")->transform();
        spawn->setPosition({0, 0, -20});
        engine::GameObject* floor = Make("Floor");
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height at which
        // visitors are placed; it reaches 20 units from the origin on each side.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->setSize({40, 1, 40});
        BuildVisitorPool(nullptr, spawn);
    }

    static engine::Ref<Pellow_CharacterObject> Preset(int index) {
        return engine::Resources::Load<Pellow_CharacterObject>("Characters/Character" +
                                                               std::to_string(index));
    }

    // Takes a visitor from the pool, applies the preset and lets 2 s pass so that dressing has
    // finished before the caller looks. The visitor stays out of the pool until it is handed back
    // with ReturnVisitor.
    Visitor* Dressed(int preset, engine::Vector3 at = {}) {
        Visitor* visitor = VisitorPool::instance->GetVisitor(at, engine::Quaternion::identity());
        visitor->outfitSystem->LoadFromObject(Preset(preset).get());
        Advance(2.0f);
        return visitor;
    }

    // Counts each log line that is not Info, so a warning weighs as much as an error; tests expect
    // 0 at their end.
    int Problems() const {
        int count = 0;
        for (const engine::LogLine& line : log().lines)
            count += line.level == engine::LogLevel::Info ? 0 : 1;
        return count;
    }

    engine::Transform* spawn = nullptr;
};

TEST_F(WardrobeContentTest, EveryPresetAndEveryWardrobeRecordLoads) {
    for (int i = 0; i < kPresets; ++i) {
        engine::Ref<Pellow_CharacterObject> preset = Preset(i);
        ASSERT_TRUE(preset) << i;
        // A chest size of exactly 50 is the value at which the voice and the hurt sound would part
        // ways, so no preset may use it. The comparison is exact on purpose: values close to 50
        // are fine.
        EXPECT_NE(preset->ChestSize, 50.0f) << "voice and hurt sound would disagree: " << i;
        EXPECT_EQ(preset->SkinColor.size(), 10u) << i;
        EXPECT_EQ(preset->EyeColor.size(), 4u) << i;
        // A record may name no outfit, which leaves its slot empty; when it does name one, the
        // template must carry an Outfit component.
        for (const OufitParam& record : preset->outfits)
            EXPECT_TRUE(!record.outfit || record.outfit->GetComponent<Outfit>()) << i;
    }
    WearablesDatabase* database = WearablesDatabase::Load();
    ASSERT_NE(database, nullptr);
    EXPECT_GE(database->wearables.size(), 20u);
    for (const engine::Ref<WearableData>& data : database->wearables) {
        // The links must run both ways: the record names the worn and the loose template, and each
        // of those points back to this same record object, not to an equal copy.
        EXPECT_EQ(data->wearable->GetComponent<Wearable>()->data.get(), data.get());
        EXPECT_EQ(data->dummyWearable->GetComponent<DummyWearable>()->data.get(), data.get());
        // The bare part takes the slot once the piece is off, so it must be marked naked and
        // belong to the same slot type as the record.
        EXPECT_TRUE(data->nakedBodyPart->GetComponent<Outfit>()->IsNaked);
        EXPECT_EQ(data->nakedBodyPart->GetComponent<Outfit>()->Type, data->type);
        EXPECT_TRUE(data->wearableOutline);
    }
    EXPECT_EQ(Problems(), 0);

    // The tutorial's first visitor wears a hat that can be pulled off.
    engine::GameObject* hat = Preset(0)->GetOutfitsDictionary().at(OutfitType::Hat).get();
    ASSERT_NE(hat, nullptr);
    // The lookup goes by the template's own name, so the hat's object name and its wearableName in
    // the database have to agree.
    EXPECT_NE(database->GetWearableByName(hat->name), nullptr);
}

TEST_F(WardrobeContentTest, EveryPresetDressesAVisitorWithoutAWarning) {
    for (int i = 0; i < kPresets; ++i) {
        // Each preset gets a visitor from the pool, which goes back at the end of the turn, so no
        // more than one is out at a time.
        Visitor* visitor = Dressed(i);
        for (const OufitParam& record : Preset(i)->outfits) {
            engine::Transform* piece = visitor->outfitSystem->GetOutfit(record.type);
            // An outfit left out of the preset must leave the slot truly empty, not holding a
            // piece from whatever the pooled visitor wore before.
            if (!record.outfit) {
                EXPECT_EQ(piece, nullptr) << i << " " << OutfitTypeName(record.type);
                continue;
            }
            ASSERT_NE(piece, nullptr) << i << " " << OutfitTypeName(record.type);
            // Pieces are matched by object name, which the dressed copy shares with its template.
            EXPECT_EQ(piece->gameObject().name, record.outfit->name) << i;
        }
        EXPECT_EQ(visitor->outfitSystem->ChestSize, Preset(i)->ChestSize);
        VisitorPool::instance->ReturnVisitor(visitor);
    }
    EXPECT_EQ(Problems(), 0);
}

// Two visitors in one preset draw the same meshes: dressing uploads nothing new.
TEST_F(WardrobeContentTest, CopiesOfAPieceShareItsMesh) {
    Visitor* first = Dressed(0, {-1, 0, 0});
    Visitor* second = Dressed(0, {1, 0, 0});
    // Returns the address of the mesh on the visitor's top, so the comparison below tells a shared
    // mesh from an equal copy.
    auto meshOf = [](Visitor* visitor) {
        return visitor->outfitSystem->GetOutfit(OutfitType::Top)
            ->gameObject()
            .GetComponentInChildren<engine::SkinnedMeshRenderer>()
            ->sharedMesh.get();
    };
    EXPECT_EQ(meshOf(first), meshOf(second));
    // The body's reference mesh has to be shared in the same way as the clothes.
    EXPECT_EQ(first->RefMeshRenderer->sharedMesh.get(), second->RefMeshRenderer->sharedMesh.get());
}

// The hat of the tutorial's first visitor comes off and goes onto another visitor's bare head.
TEST_F(WardrobeContentTest, AHatPulledOffOneVisitorIsWornByTheNext) {
    Visitor* first = Dressed(0, {-1, 0, 0});
    int bareHeaded = 1;
    // Finds the first preset after 0 whose hat slot holds the bare part Naked_Hat. The search has
    // no upper limit, so it relies on one of the presets 1 to 26 being bare-headed.
    while (Preset(bareHeaded)->GetOutfitsDictionary().at(OutfitType::Hat)->name != "Naked_Hat")
        ++bareHeaded;
    Visitor* second = Dressed(bareHeaded, {1, 0, 0});

    auto* hat =
        first->outfitSystem->GetOutfit(OutfitType::Hat)->gameObject().GetComponent<Wearable>();
    ASSERT_NE(hat, nullptr);
    engine::Transform* hand = &Make("Hand")->transform();
    // The hat travels to the hand over 0.2 s; the 0.5 s advanced below outlasts that.
    hat->Grab(*hand, 0.2f, engine::Ease::OutQuad);
    // Read right after the grab: from here on the test follows the loose item, not the worn piece
    // it came from.
    engine::Ref<DummyWearable> loose = hat->dummyInstance;
    Advance(0.5f);
    EXPECT_FALSE(first->outfitSystem->CheckIfOutfitExists(OutfitType::Hat));
    // With the hat gone the front hair must be present, so taking a hat off does not leave the
    // head without hair.
    EXPECT_TRUE(first->outfitSystem->CheckIfOutfitExists(OutfitType::HairFront));
    ASSERT_TRUE(loose);
    // The question comes before the act: WearOn is called only once the loose hat has agreed to
    // fit this visitor.
    ASSERT_TRUE(loose->CanBeWornBy(*second->outfitSystem));
    loose->WearOn(*second->outfitSystem);
    Step();
    EXPECT_TRUE(second->outfitSystem->CheckIfOutfitExists(OutfitType::Hat));
    // The visitor ends up with the worn template again, named Hat_Fedora, while the loose item in
    // the hand goes by Hat_Fedora_Loose.
    EXPECT_EQ(second->outfitSystem->GetOutfit(OutfitType::Hat)->gameObject().name, "Hat_Fedora");
    EXPECT_EQ(Problems(), 0);
}

TEST_F(WardrobeContentTest, AWardrobeRecordNamingNoTemplateIsLeftOutWithOneLine) {
    // The two records differ only in their name and worn template. Cap is complete, while Cape
    // names Outfits/Cape, for which no template is registered, so the second record is dropped and
    // the first is kept.
    auto database = WearablesDatabase::Read(R"({"wearables": [
        {"wearableName": "Cap", "type": "Hat", "dummyWearable": "Wardrobe/Loose/Hat_Cap",
         "wearable": "Outfits/Hat_Cap", "nakedBodyPart": "Outfits/Naked_Hat",
         "wearableOutline": "Wardrobe/Outline/Hat_Cap"},
        {"wearableName": "Cape", "type": "Hat", "dummyWearable": "Wardrobe/Loose/Hat_Cap",
         "wearable": "Outfits/Cape", "nakedBodyPart": "Outfits/Naked_Hat",
         "wearableOutline": "Wardrobe/Outline/Hat_Cap"}]})",
                                            "Wardrobe/Test.json");
    ASSERT_TRUE(database);
    ASSERT_EQ(database->wearables.size(), 1u);
    EXPECT_EQ(database->GetWearableByType(OutfitType::Hat)->wearableName, "Cap");
    // With one hat left the random choice has a single possible result, which makes it testable.
    EXPECT_EQ(database->GetRandomWearableByType(OutfitType::Hat)->wearableName, "Cap");
    // A slot type with no records gives null from both lookups, so callers have to check before
    // using the result.
    EXPECT_EQ(database->GetWearableByType(OutfitType::Feet), nullptr);
    EXPECT_EQ(database->GetRandomWearableByType(OutfitType::Feet), nullptr);
    // Names are matched with their case: "cap" does not find "Cap".
    EXPECT_EQ(database->GetWearableByName("cap"), nullptr);
    // The line names the source, the zero-based index of the record and the field at fault, and it
    // appears once.
    EXPECT_EQ(log().Count("Wardrobe/Test.json: wearables[1].wearable: no template"), 1);
}

// The player's hands, at eye height at the origin, with the action buttons, before two
// visitors at the counter: the first in preset 0 (a fedora), the second bare-headed. The
// bodies' own colliders stand in front of their bones.
class WardrobeHandsTest : public WardrobeContentTest {
protected:
    void SetUp() override {
        WardrobeContentTest::SetUp();
        int bareHeaded = 1;
        // The second visitor needs a bare head for the hat to fit, so the presets from 1 on are
        // searched for one whose hat slot holds Naked_Hat; one of them must.
        while (Preset(bareHeaded)->GetOutfitsDictionary().at(OutfitType::Hat)->name != "Naked_Hat")
            ++bareHeaded;
        // Both stand 1.5 units ahead of the player and 0.6 to either side, so a view straight
        // ahead passes between them.
        first = Dressed(0, {-0.6f, 0, 1.5f});
        second = Dressed(bareHeaded, {0.6f, 0, 1.5f});
        for (Visitor* visitor : {first, second}) {
            // Kinematic bodies are not moved by forces or gravity, so the visitors hold the spot
            // the hands aim at.
            visitor->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
            // The hands accept a visitor's clothes as targets in this state; the last test shows
            // Waiting and Approved being refused.
            visitor->visitorState = VisitorState::Checking;
        }
        BuildHands();
    }

    // The rig is put together inactive and switched on when complete. Only the PlayerInteraction
    // pointer is kept; the objects themselves live in the world.
    void BuildHands() {
        HandsRig player = HandsRig::BuildInactive(HandsRig::kActionButtons, {0, 1.5f, 0});
        hands = player.hands;
        player.player->SetActive(true);
    }

    // Turns the view to where the slot's piece sits on the visitor and runs the aim check.
    void AimAt(Visitor* visitor, OutfitType slot) {
        // Aims at the bone that carries the slot, so the view follows the visitor's actual pose
        // instead of a fixed height.
        engine::Vector3 at = InputDriver::AimPoint(*visitor->outfitSystem->ReachBone(slot));
        hands->playerCamera->setRotation(
            engine::Quaternion::LookRotation(at - hands->playerCamera->position()));
        // Run by hand so that the targets and buttons are up to date at once, without waiting for
        // a frame.
        hands->AimCheck();
    }

    // Pulls the first visitor's hat off into the hand.
    DummyWearable* PullFirstHat() {
        // Needs the first visitor in the Checking state and still wearing its hat. The result is
        // null when the hand is empty or holds something other than a loose wearable, so callers
        // assert on it.
        AimAt(first, OutfitType::Hat);
        hands->TryGrab();
        Advance(1.0f);
        return dynamic_cast<DummyWearable*>(hands->grabbedObject.get());
    }

    // Tells whether the wear button is on screen, which is separate from its Interactable flag;
    // the tests check both.
    bool WearShown() const { return buttons().wearButton->gameObject().activeSelf(); }
    const Inputs& buttons() const { return hands->playerInput->mobileInputs; }

    Visitor* first = nullptr;
    Visitor* second = nullptr;
    PlayerInteraction* hands = nullptr;
};

// Aiming at the first visitor's head targets its hat and grab pulls it off into the hand; held
// at a bare-headed visitor's head it shows its outline there and the wear button comes on;
// looking away hides it; wear puts it on.
TEST_F(WardrobeHandsTest, TheHandsPullAHatOffOneVisitorAndPutItOnAnother) {
    AimAt(first, OutfitType::Hat);
    Wearable* hat =
        first->outfitSystem->GetOutfit(OutfitType::Hat)->gameObject().GetComponent<Wearable>();
    // Fatal and compared by address: the target must be this visitor's own hat, or the grab below
    // would prove nothing.
    ASSERT_EQ(hands->targetedWearable.get(), hat);
    EXPECT_TRUE(buttons().grabButton->Interactable);
    DummyWearable* loose = PullFirstHat();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->data->wearableName, "Hat_Fedora");
    EXPECT_FALSE(first->outfitSystem->CheckIfOutfitExists(OutfitType::Hat));
    EXPECT_TRUE(log().Contains("Hat_Fedora_Loose grabbed!"));

    AimAt(second, OutfitType::Hat);
    // What is targeted here is the bare part in the second visitor's hat slot, the place the held
    // hat would go.
    ASSERT_TRUE(hands->targetedOutfit);
    EXPECT_EQ(hands->targetedOutfit->Type, OutfitType::Hat);
    ASSERT_TRUE(hands->targetedOutline);
    EXPECT_TRUE(buttons().wearButton->Interactable);
    EXPECT_TRUE(WearShown());
    // Wear and use do not show together: while the held hat has a head to go on, the use button is
    // off.
    EXPECT_FALSE(buttons().useButton->gameObject().activeSelf());
    // Holds the outline's object so that its end can be seen: the reference reads false once the
    // object has been destroyed.
    engine::Ref<engine::GameObject> shell(&hands->targetedOutline->gameObject());
    // Looks straight ahead, between the visitors. The wear button must go at once, while the
    // outline is given 0.6 s to disappear.
    hands->playerCamera->setRotation(engine::Quaternion::identity());
    hands->AimCheck();
    EXPECT_FALSE(WearShown());
    Advance(0.6f);
    EXPECT_FALSE(shell) << "the outline preview goes once the aim has left the slot";

    // The view was turned away above, so the slot has to be targeted again before the hat can be
    // worn.
    AimAt(second, OutfitType::Hat);
    hands->Wear(*loose);
    Advance(0.5f);
    // The hat leaves the hand as it goes on, so it is never held and worn at the same time.
    EXPECT_FALSE(hands->grabbedObject);
    EXPECT_TRUE(second->outfitSystem->CheckIfOutfitExists(OutfitType::Hat));
    EXPECT_EQ(second->outfitSystem->GetOutfit(OutfitType::Hat)->gameObject().name, "Hat_Fedora");
    EXPECT_TRUE(log().Contains("Hat_Fedora put on"));
    EXPECT_EQ(Problems(), 0);
}

// Nothing on a visitor who is not at the counter is a target, and a hat in hand fits no slot
// but a bare head: each case leaves the grab or the wear button off.
TEST_F(WardrobeHandsTest, TheHandsTakeAndFitOnlyWhatTheyMay) {
    first->visitorState = VisitorState::Waiting;
    AimAt(first, OutfitType::Hat);
    EXPECT_FALSE(hands->targetedWearable) << "not at the counter";
    EXPECT_FALSE(buttons().grabButton->Interactable);

    // Back in the Checking state the same hat can be taken, which shows that the state alone
    // blocked it and gives the cases below a hat in hand.
    first->visitorState = VisitorState::Checking;
    ASSERT_NE(PullFirstHat(), nullptr);
    // Each row breaks one condition: the top slot and the feet are not the hat's slot, though the
    // visitor is at the counter, and the last row has the right bare slot but the wrong state.
    const struct {
        const char* name;
        OutfitType slot;
        VisitorState state;
    } misses[] = {
        {"a worn top", OutfitType::Top, VisitorState::Checking},
        {"bare feet or shoes", OutfitType::Feet, VisitorState::Checking},
        {"a bare head not at the counter", OutfitType::Hat, VisitorState::Approved},
    };
    for (const auto& miss : misses) {
        SCOPED_TRACE(miss.name);
        // The state is set before aiming, because the aim check inside AimAt is what reads it.
        second->visitorState = miss.state;
        AimAt(second, miss.slot);
        EXPECT_FALSE(hands->targetedOutfit);
        EXPECT_FALSE(hands->targetedOutline);
        EXPECT_FALSE(WearShown());
        EXPECT_FALSE(buttons().wearButton->Interactable);
    }
}

}  // namespace
