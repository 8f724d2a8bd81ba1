/*
 * Decides by chance which weapon, if any, each hand of a body shows. Awake draws for the two hands
 * separately, and ShownWeapons reads the outcome back from which weapon objects are active.
 */
#include "game/visitors/VisitorWeaponManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void VisitorWeaponManager::Awake() {
    ArmHand(LeftWeapons, "left");
    ArmHand(RightWeapons, "right");
}

void VisitorWeaponManager::ArmHand(const std::vector<engine::Ref<Grabbable>>& weapons,
                                   const char* hand) {
    if (weapons.empty()) return;
    if (engine::Random::Range(0, kDraws) % kArmedEvery != 0) return;
    // The upper bound is exclusive, so the index stays in range as long as the list is not empty.
    const engine::Ref<Grabbable>& weapon =
        weapons[engine::Random::Range(0, static_cast<int>(weapons.size()))];
    // Drawing an empty slot leaves the hand unarmed; there is no second draw.
    if (!weapon) return;
    weapon->gameObject().SetActive(true);
    engine::Log::Info("{} hides a {} in the {} hand", gameObject().name, weapon->gameObject().name,
                      hand);
}

std::vector<Grabbable*> VisitorWeaponManager::ShownWeapons() const {
    std::vector<Grabbable*> shown;
    for (const auto* hand : {&LeftWeapons, &RightWeapons})
        for (const engine::Ref<Grabbable>& weapon : *hand)
            if (weapon && weapon->gameObject().activeSelf()) shown.push_back(weapon.get());
    return shown;
}
