/*
 * Rotates a pool of props over the display stands. A coroutine begun in Start shows a group, waits
 * and repeats, while AddProp and RemoveProp change the pool between turns. currentActiveProps and
 * shownOn_ run in parallel, entry by entry, so they are filled, erased and cleared together.
 */
#include "game/shop/RewardedPropsHandler.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

using engine::GameObject;
using engine::Ref;

void RewardedPropsHandler::Awake() {
    instance = this;
}

void RewardedPropsHandler::Start() {
    StartCoroutine(Rotation());
}

void RewardedPropsHandler::OnDestroy() {
    // A handler that has since taken over the instance keeps it.
    if (instance.get() == this) instance.Reset();
}

engine::Coroutine RewardedPropsHandler::Rotation() {
    for (;;) {
        ShowNextGroup();
        co_await engine::WaitForSeconds(kRotationSeconds);
    }
}

void RewardedPropsHandler::AddProp(GameObject& prop) {
    props.emplace_back(&prop);
}

void RewardedPropsHandler::RemoveProp(GameObject& prop) {
    for (size_t i = 0; i < currentActiveProps.size(); ++i) {
        if (currentActiveProps[i].get() != &prop) continue;
        ShowStand(shownOn_[i], false);
        // Off the active list, the prop is not hidden by the next turn while the player holds it.
        // Its stand stays empty until that turn.
        currentActiveProps.erase(currentActiveProps.begin() + i);
        shownOn_.erase(shownOn_.begin() + i);
        break;
    }
    std::erase_if(props, [&prop](const Ref<GameObject>& entry) { return entry.get() == &prop; });
}

// Group g shows pool positions 3g, 3g + 1, 3g + 2 (wrapping) on the stands in order.
void RewardedPropsHandler::ShowNextGroup() {
    for (const Ref<GameObject>& shown : currentActiveProps)
        if (shown) shown->SetActive(false);
    currentActiveProps.clear();
    shownOn_.clear();
    // Destroyed props go before the pool is counted, because the loop dereferences its pick
    // without a check.
    std::erase_if(props, [](const Ref<GameObject>& entry) { return !entry; });
    int pool = static_cast<int>(props.size());
    int points = static_cast<int>(propDisplayPoints.size());
    for (int i = 0; i < points; ++i) {
        bool filled = i < pool && propDisplayPoints[i];
        ShowStand(i, filled);
        if (!filled) continue;
        // With 7 props, group 2 starts at position 6 and wraps: 6, 0, 1. An empty pool does not
        // reach the modulo, since no stand counts as filled.
        GameObject& prop = *props[(i + kGroupSize * currentGroupIndex) % pool];
        PutOnDisplay(prop, *propDisplayPoints[i]);
        currentActiveProps.emplace_back(&prop);
        shownOn_.push_back(i);
    }
    // Rounded up, so 7 props make 3 groups and the index runs 0, 1, 2, 0.
    int groups = (pool + kGroupSize - 1) / kGroupSize;
    currentGroupIndex = groups > 0 ? (currentGroupIndex + 1) % groups : 0;
}

// Locked on its stand: it neither falls off nor counts as free to grab.
void RewardedPropsHandler::PutOnDisplay(GameObject& prop, const engine::Transform& point) {
    if (auto* body = prop.GetComponent<engine::Rigidbody>()) {
        body->setIsKinematic(true);
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    prop.transform().SetPositionAndRotation(point.position(), point.rotation());
    prop.SetActive(true);
}

void RewardedPropsHandler::ShowStand(int point, bool shown) {
    if (point < 0 || point >= static_cast<int>(propDisplayPoints.size())) return;
    const Ref<engine::Transform>& at = propDisplayPoints[point];
    if (at && at->childCount() > 0) at->GetChild(0)->gameObject().SetActive(shown);
}
