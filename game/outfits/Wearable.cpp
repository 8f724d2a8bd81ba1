/*
 * Turns a worn item into a loose one in the hand and back again. Grab() builds or reuses the loose
 * copy, passes the grab on to it and schedules what follows on the character; RestoreDummy() flies
 * the copy home and destroys it. The two share dummyInstance, which MakeLooseCopy() sets and
 * RestoreDummy() clears.
 */
#include "game/outfits/Wearable.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/MaterialNames.h"
#include "game/outfits/OutfitSystem.h"
#include "game/outfits/OutlineFade.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"

using engine::GameObject;
using engine::Material;
using engine::Ref;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

namespace {

// With the worn item or mask gone, back hair that was tucked away shows again.
void ShowHairUnder(const OutfitSystem& system, OutfitType type) {
    if (type != OutfitType::Hat && type != OutfitType::Face) return;
    Transform* hairBack = system.GetOutfit(OutfitType::HairBack);
    // Taking a mask off under a hat that is still on changes nothing: the hat alone keeps the back
    // hair tucked away.
    if (hairBack == nullptr || system.CheckIfOutfitExists(OutfitType::Hat)) return;
    for (int i = 0; i < hairBack->childCount(); ++i)
        hairBack->GetChild(i)->gameObject().SetActive(true);
}

}  // namespace

void Wearable::ShowOutline(bool show) {
    if (outline) FadeOutline(*outline, show, outlineTween, *this);
}

void Wearable::Grab(Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    if (ripSound) {
        SoundManager::PlaySfx(ripSound.get());
    } else {
        SoundManager::PlayGrab();
    }
    // A copy that still exists is reused, so a second grab does not spawn a twin. Null means no
    // copy could be made; the item is still stripped.
    DummyWearable* loose = dummyInstance ? dummyInstance.get() : MakeLooseCopy();
    if (loose != nullptr) loose->Grab(grabPoint, grabDur, grabEase);
    ShowOutline(false);
    StripLater();
}

// The loose copy wears the worn item's colours; its skin materials would have no body to show.
DummyWearable* Wearable::MakeLooseCopy() {
    if (!data || !data->dummyWearable) return nullptr;
    GameObject* copy = engine::Instantiate(*data->dummyWearable, &transform());
    copy->transform().SetLocalPositionAndRotation(
        transform().localPosition() + Vector3::up() * yOffset, transform().localRotation());
    auto* loose = copy->GetComponent<DummyWearable>();
    if (loose == nullptr) return nullptr;
    std::vector<Material*> worn = rend ? rend->materials() : std::vector<Material*>();
    // wearableMats gets the full list, the renderer below only the filtered one.
    for (Material* material : worn)
        loose->wearableMats.emplace_back(material);
    if (loose->rend) loose->rend->setMaterials(materialnames::ClothingOnly(worn));
    copy->SetActive(true);
    dummyInstance = loose;
    return loose;
}

// The delays outlive this worn item, which the bare part replaces: they belong to the character.
void Wearable::StripLater() {
    OutfitSystem* system = GetComponentInParent<OutfitSystem>();
    if (system == nullptr) return;
    // Copied out because the callbacks must not touch this object, which may be gone when they
    // run.
    Ref<WearableData> record = data;
    OutfitType slot = type;
    Tween::DelayedCall(kNakedPartDelay, *system, [system, record, slot] {
        if (record && record->nakedBodyPart) {
            GameObject* naked = engine::Instantiate(*record->nakedBodyPart, &system->transform());
            naked->SetActive(true);
        }
        if (Visitor* visitor = system->GetComponent<Visitor>())
            visitor->PlayRandomDialogue(visitor->voiceType.stripClothesDialogs);
        // Counted from the moment the bare part appears, so the hair shows about 0.07 + 0.1 = 0.17
        // seconds after the pull.
        Tween::DelayedCall(kHairDelay, *system, [system, slot] { ShowHairUnder(*system, slot); });
    });
}

void Wearable::RestoreDummy() {
    if (!dummyInstance) return;
    Transform& copy = dummyInstance->transform();
    // Only the component goes; its game object lives on for the flight. The transform is fetched
    // first because dummyInstance is cleared next.
    engine::Destroy(dummyInstance.get());
    dummyInstance = {};
    copy.SetParent(&transform(), true);
    Ref<GameObject> flying(&copy.gameObject());
    // The target is the same local pose that MakeLooseCopy() gave the copy.
    Tween::LocalMove(copy, transform().localPosition() + Vector3::up() * yOffset, kRestoreSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLink(copy.gameObject());
    // Both tweens last kRestoreSeconds, so the copy is removed as it arrives.
    Tween::LocalRotate(copy, transform().localRotation(), kRestoreSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLink(copy.gameObject())
        .OnComplete([flying] {
            if (flying) engine::Destroy(flying.get());
        });
}

void Wearable::OnDestroy() {
    outlineTween.Kill();
}
