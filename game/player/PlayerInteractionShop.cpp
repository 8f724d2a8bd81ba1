// The hands at the shop corner: pressing its buttons, and selling clothing to its man.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "game/Gate.h"
#include "game/outfits/DummyWearable.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/shop/ShopButton.h"
#include "game/shop/Shopkeeper.h"
#include "services/analytics/FBAnalytics.h"

using engine::HandSide;
using engine::Ref;
using engine::Tween;

namespace {

constexpr float kSellGateSeconds = 0.2f;
constexpr float kToShopkeeperSeconds = 0.2f;
constexpr float kVanishSeconds = 0.2f;

}  // namespace

// The search goes up through the parents, so a hit on a child collider still finds its owner. Both
// fields are overwritten, and a hit elsewhere leaves them null.
void PlayerInteraction::LookForShop(engine::GameObject& hit, InSight& sight) {
    sight.shopkeeper = hit.GetComponentInParent<Shopkeeper>();
    sight.shopButton = hit.GetComponentInParent<ShopButton>();
}

// A shop button is taken whatever is in hand. The shopkeeper's highlight is not restarted at
// every check while he stays in sight: it would flicker instead of showing.
bool PlayerInteraction::RetargetShop(ButtonCase situation, const InSight& sight) {
    if (situation.sight == Sighted::ShopButton) {
        // True means that the sight has been dealt with, also when the target is unchanged and
        // nothing had to be done.
        if (targetedShopButton == sight.shopButton) return true;
        ClearPreviousOutlines();
        targetedShopButton = sight.shopButton;
        sight.shopButton->ShowOutline(true);
        return true;
    }
    if (situation.sight != Sighted::Shopkeeper || situation.hand != InHand::Clothing) return false;
    // Written before the test for an unchanged target, so the label follows the item in hand even
    // while the shopkeeper stays targeted. A price of 50 shows as "+$50".
    if (priceText && grabbedObject) priceText->text = "+$" + std::to_string(grabbedObject->price);
    if (targetedShopkeeper == sight.shopkeeper) return true;
    ClearPreviousOutlines();
    targetedShopkeeper = sight.shopkeeper;
    sight.shopkeeper->ShowOutline(true);
    return true;
}

void PlayerInteraction::ClearShopTargets() {
    // The highlight goes off before the Ref is emptied, because afterwards there is nothing left
    // to reach it through. Both targets may be empty already.
    if (targetedShopButton) targetedShopButton->ShowOutline(false);
    targetedShopButton.Reset();
    if (targetedShopkeeper) targetedShopkeeper->ShowOutline(false);
    targetedShopkeeper.Reset();
}

void PlayerInteraction::DispatchSell() {
    if (!canSell || !playerInput->Sell()) return;
    const HeldItem& held = Held();
    // A sale needs a sellable item and the shopkeeper as the current target, which RetargetShop()
    // sets. A press that fails this leaves the gate open and makes no sound.
    if (!held.sellable || !targetedShopkeeper) return;
    CloseGate(canSell, kSellGateSeconds, *this);
    engine::Log::Info("Sell Pressed");
    SoundManager::PlayButtonClick();
    SellHeld(*held.item);
}

// An item without a sell event sends none (an event with an empty name would reach analytics).
void PlayerInteraction::SellHeld(Grabbable& item) {
    engine::Transform& flying = item.transform();
    // Taken off its parent, so that the flight to a world position is not carried along by the
    // moving hand.
    flying.SetParent(nullptr, true);
    // The sell event is a field of clothing; for another kind of item the cast gives null and the
    // event is skipped.
    auto* clothing = dynamic_cast<DummyWearable*>(&item);
    if (clothing != nullptr && !clothing->sellEvent.empty())
        FBAnalytics::CustomEvent(clothing->sellEvent);
    // Without sellPos the item's own position is the goal, so it shrinks where it is.
    engine::Vector3 to = sellPos ? sellPos->position() : flying.position();
    // The callback runs 0.4 s later, after 0.2 s of flight and 0.2 s of shrinking. It works on its
    // own Refs and does not touch this object.
    Ref<engine::GameObject> sold(&item.gameObject());
    Ref<engine::ParticleSystem> cash = cashParticle;
    Ref<engine::AudioClip> coins = sellSound;
    engine::Sequence::Create()
        .Append(Tween::Move(flying, to, kToShopkeeperSeconds))
        .Append(Tween::Scale(flying, 0.0f, kVanishSeconds))
        .AppendCallback([sold, cash, coins] {
            if (cash) cash->Play();
            if (coins) SoundManager::PlaySfx(coins.get());
            engine::Destroy(sold.get());
            GameManager::RaiseTutorialCue(TutorialCue::Sold);
        })
        .SetLink(item.gameObject());

    // From here on everything happens at once, while the sequence above has only been set up: the
    // money is added and the hand is emptied before the item has flown. The price is read now,
    // while the item still exists.
    if (GameManager::instance) GameManager::instance->AddMoney(item.price);
    grabbedObject.Reset();
    hands->SetGrip(false);
    hands->SetFist(HandSide::Right, false);
    hands->Hide(HandSide::Right);
}
