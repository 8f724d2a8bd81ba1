#include "game/shop/SpecialOfferPanel.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Wired.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/Placement.h"

using engine::Ref;

namespace {

constexpr float kAfterOffersSeconds = 1.0f;

bool Open(const Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

// The VIP or the revive offer is on screen.
bool AnOfferIsOpen() {
    GameManager* game = GameManager::instance.get();
    return game != nullptr && (Open(game->revivePanel) || Open(game->VipPanel));
}

Grabbable* PropOf(const Ref<engine::GameObject>& entry) {
    return entry ? entry->GetComponent<Grabbable>() : nullptr;
}

void Show(const Ref<engine::Image>& picture, const Grabbable& prop) {
    if (picture) picture->sprite = prop.adSprite;
}

}  // namespace

void SpecialOfferPanel::Awake() {
    instance = this;
    if (!engine::Wired(*this, {{"panel", panel}, {"rewardedPropsHandler", rewardedPropsHandler}})) {
        setEnabled(false);
        return;
    }
    AdsManager::openSpecialOffer.Set(Ref<engine::Object>(this), [this] { OpenPanel(); });
}

void SpecialOfferPanel::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

bool SpecialOfferPanel::IsOpen() {
    return instance && Open(instance->panel);
}

void SpecialOfferPanel::OpenPanel() {
    StartCoroutine(Opening());
}

// After a frame; while the VIP or the revive offer is open, until both have been closed for a
// second, looked at again after that second.
engine::Coroutine SpecialOfferPanel::Opening() {
    co_await engine::NextFrame();
    while (AnOfferIsOpen()) {
        co_await engine::WaitWhile([] { return AnOfferIsOpen(); });
        co_await engine::WaitForSeconds(kAfterOffersSeconds);
    }
    if (!ShowRandomRewards()) {
        ArmAdBreak();
        co_return;
    }
    panel->SetActive(true);
    if (AdsManager::instance) AdsManager::instance->ShowMRec(Placement::TimerAd);
}

// The second is drawn among the entries that are another prop: the same odds as drawing again
// until it differs, without drawing for ever when there is no other.
bool SpecialOfferPanel::ShowRandomRewards() {
    std::vector<Grabbable*> pool;
    for (const Ref<engine::GameObject>& entry : rewardedPropsHandler->props)
        if (Grabbable* prop = PropOf(entry)) pool.push_back(prop);
    if (pool.empty()) return false;
    Grabbable* first = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
    std::erase(pool, first);
    if (pool.empty()) return false;
    Grabbable* second = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
    grabbable1 = first;
    grabbable2 = second;
    Show(button1Img, *first);
    Show(button2Img, *second);
    return true;
}

void SpecialOfferPanel::button1Click() {
    Offer(grabbable1);
}

void SpecialOfferPanel::button2Click() {
    Offer(grabbable2);
}

// Only a watched ad hands the prop over and closes the pop-up.
void SpecialOfferPanel::Offer(Ref<Grabbable> prop) {
    if (!prop || !AdsManager::instance) return;
    Ref<SpecialOfferPanel> self(this);
    AdsManager::instance->ShowRewardedAd(Placement::SpecialItemPopup, [self, prop] {
        if (!self || !prop) return;
        if (self->rewardedPropsHandler) self->rewardedPropsHandler->RemoveProp(prop->gameObject());
        GameManager* game = GameManager::instance.get();
        if (game != nullptr && game->playerInteraction) {
            PlayerInteraction& hands = *game->playerInteraction;
            hands.punchMode = false;
            hands.targetedObject = prop;
            prop->gameObject().SetActive(true);
            hands.TryGrab(*prop);
        }
        self->ClosePanel();
    });
}

void SpecialOfferPanel::NoThanks() {
    if (AdsManager::instance)
        AdsManager::instance->ShowInterstitialAd(Placement::TimerInterstitial);
    ClosePanel();
}

void SpecialOfferPanel::ClosePanel() {
    panel->SetActive(false);
    ArmAdBreak();
}

// The arming contract: the MRec goes and the count-down starts again, on this object.
void SpecialOfferPanel::ArmAdBreak() {
    if (AdsManager::instance) AdsManager::instance->ArmAdBreak(*this);
}
