#include "game/autoplay/AutoPlayerShop.h"

#include <algorithm>

#include "game/autoplay/PlayerWalk.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/outfits/DummyWearable.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/shop/RewardedPropsHandler.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopManager.h"
#include "game/shop/Shopkeeper.h"

using engine::Vector3;

namespace {

// Behind the counter, in reach of the shopkeeper.
constexpr Vector3 kShopkeeperSpot{-2.5f, 0.0f, -2.95f};
// A press that got no answer in this time (no ad) ends the errand; a buy is pressed again.
constexpr float kAnswerPatience = 12.0f;
constexpr float kPressAgain = 1.5f;
// Standing and looking at the target this long before a press.
constexpr float kSteadySeconds = 0.25f;
constexpr float kLookAroundSeconds = 0.25f;

// Lying about: not in a hand, not on a rack (a rack's item hangs under its point), at rest on
// this side of the counter or on it.
bool LyingAbout(const DummyWearable& item) {
    return !item.isHeld && item.transform().parent() == nullptr &&
           item.gameObject().activeInHierarchy() && item.transform().position().z < -2.0f;
}

DummyWearable* HeldClothing(const PlayerInteraction& hands) {
    return dynamic_cast<DummyWearable*>(hands.grabbedObject.get());
}

}  // namespace

// [SECTION] planning

void AutoPlayerShop::Plan() {
    if (errand_ != Errand::None) return;
    double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    if (draw < kBuyChance) {
        Begin(Errand::Buy);
    } else if (draw < kBuyChance + kRewardedChance) {
        Begin(Errand::TakeRewarded);
    } else if (DummyWearable* lying = ClothingLyingLongest()) {
        auto seen = std::find_if(lying_.begin(), lying_.end(),
                                 [lying](const auto& entry) { return entry.first.get() == lying; });
        if (clock_.Now() - seen->second > kLyingForSale) Begin(Errand::Sell);
    }
}

// With nothing to sell it plays on: the step waits until there is something.
void AutoPlayerShop::SellForTutorial(const PlayerInteraction& hands) {
    if (errand_ != Errand::None) return;
    if (HeldClothing(hands) != nullptr || ClothingLyingLongest() != nullptr) Begin(Errand::Sell);
}

const char* AutoPlayerShop::NameOf(Errand errand) {
    switch (errand) {
        case Errand::Buy:
            return "to buy an item";
        case Errand::Sell:
            return "to sell clothing";
        case Errand::TakeRewarded:
            return "to take a rewarded prop";
        case Errand::Home:
            return "back to the counter";
        case Errand::None:
            break;
    }
    return "";
}

void AutoPlayerShop::Begin(Errand errand) {
    engine::Log::Info("Autoplay: {}", NameOf(errand));
    errand_ = errand;
    errandStarted_ = clock_.Now();
    pressedAt_ = -1.0f;
    rack_ = -1;
    chosen_.Reset();
}

void AutoPlayerShop::GoHome(const char* why) {
    if (why != nullptr) engine::Log::Warning("Autoplay: {}", why);
    Begin(Errand::Home);
}

// [SECTION] the errands

bool AutoPlayerShop::Step(const Moves& moves) {
    NoteLyingClothes();
    NoteSteadiness(moves);
    if (errand_ == Errand::None) return false;
    if (!home_) home_ = PlayerWalk::Flat(moves.hands.transform().position());
    if (errand_ != Errand::Home && clock_.Now() - errandStarted_ > kPatience)
        GoHome("left out an errand that took too long");
    switch (errand_) {
        case Errand::Buy:
            Buy(moves);
            break;
        case Errand::Sell:
            Sell(moves);
            break;
        case Errand::TakeRewarded:
            TakeRewarded(moves);
            break;
        case Errand::Home:
            if (PlayerWalk::WalkTo(moves, *home_) || clock_.Now() - errandStarted_ > kPatience) {
                home_.reset();
                errand_ = Errand::None;
            }
            break;
        case Errand::None:
            break;
    }
    return true;
}

// To an affordable rack, its buy button pressed, and the item it hands over sold.
void AutoPlayerShop::Buy(const Moves& moves) {
    ShopManager* shop = engine::World::Current().FindObjectOfType<ShopManager>();
    if (HeldClothing(moves.hands) != nullptr && pressedAt_ >= 0.0f) {
        Begin(Errand::Sell);
        return;
    }
    // Whatever is in hand is dropped as the item comes (and goes back to its place).
    if (shop == nullptr) return GoHome();
    if (rack_ < 0) {
        std::vector<int> affordable;
        for (int i = 0; i < static_cast<int>(shop->ItemRacks.size()); ++i) {
            const ItemRack& rack = shop->ItemRacks[i];
            if (rack.dummyWearable && rack.buyButton &&
                rack.dummyWearable->price <= GameManager::Money())
                affordable.push_back(i);
        }
        if (affordable.empty()) return GoHome();
        rack_ = affordable[random_() % affordable.size()];
    }
    ShopButton* button = shop->ItemRacks[rack_].buyButton.get();
    if (button == nullptr) return GoHome();
    Vector3 at = button->transform().position();
    moves.driver.LookAt(at);
    if (!PlayerWalk::WalkWithinAim(moves, at)) return;
    if (pressedAt_ >= 0.0f && clock_.Now() - pressedAt_ < kPressAgain) return;
    if (Steady(moves) && moves.hands.targetedShopButton.get() == button && moves.press("press"))
        pressedAt_ = clock_.Now();
}

// Clothing in hand goes to the shopkeeper; with none, the one lying about longest is fetched.
void AutoPlayerShop::Sell(const Moves& moves) {
    PlayerInteraction& hands = moves.hands;
    if (hands.grabbedObject && HeldClothing(hands) == nullptr) {
        moves.throwAside();
        return;
    }
    if (DummyWearable* held = HeldClothing(hands)) {
        if (!held->isHeld) return;  // still flying into the hand
        moves.driver.LookAt("shopkeeper");
        if (PlayerWalk::WalkTo(moves, kShopkeeperSpot) && Steady(moves) &&
            hands.targetedShopkeeper && moves.press("sell"))
            pressedAt_ = clock_.Now();
        return;
    }
    if (pressedAt_ >= 0.0f) return GoHome();  // sold
    DummyWearable* lying = ClothingLyingLongest();
    if (lying == nullptr) return GoHome();
    Fetch(moves, *lying);
}

void AutoPlayerShop::Fetch(const Moves& moves, DummyWearable& loose) {
    Vector3 at = loose.transform().position();
    moves.driver.LookAt(at);
    if (!PlayerWalk::WalkWithinAim(moves, at)) return;
    bool inSight = Steady(moves) && moves.hands.targetedDummy.get() == &loose;
    if (inSight || inTheWay_.LongEnough(InTheWay::Blocks(loose, moves), clock_.Now()))
        moves.press("grab");
}

// A prop on its stand, grabbed (its ad watched), and thrown aside: it comes home to the pool.
void AutoPlayerShop::TakeRewarded(const Moves& moves) {
    PlayerInteraction& hands = moves.hands;
    if (chosen_ && hands.grabbedObject == chosen_) {
        moves.throwAside();
        return;
    }
    if (pressedAt_ >= 0.0f && !hands.grabbedObject) {
        bool handedOver = chosen_ && !chosen_->IsRewardedProp();
        if (handedOver || clock_.Now() - pressedAt_ > kAnswerPatience) GoHome();
        return;
    }
    if (!chosen_) {
        RewardedPropsHandler* shelf = RewardedPropsHandler::instance.get();
        std::vector<Grabbable*> shown;
        if (shelf != nullptr)
            for (const engine::Ref<engine::GameObject>& prop : shelf->currentActiveProps)
                if (Grabbable* item = prop ? prop->GetComponent<Grabbable>() : nullptr;
                    item != nullptr && item->IsRewardedProp())
                    shown.push_back(item);
        if (shown.empty()) return GoHome();
        chosen_ = shown[random_() % shown.size()];
    }
    if (hands.grabbedObject) {  // the grab button takes nothing into a full hand
        moves.throwAside();
        return;
    }
    if (!chosen_->gameObject().activeInHierarchy()) {  // the rotation moved on: another one
        chosen_.Reset();
        return;
    }
    moves.driver.LookAt(chosen_->transform().position());
    if (Steady(moves) && hands.targetedObject == chosen_ && pressedAt_ < 0.0f &&
        moves.press("grab"))
        pressedAt_ = clock_.Now();
}

// [SECTION] walking and what lies about

// A press meets what the buttons were fitted to only once the view has settled: a moving aim can
// hide the pressed button before its press is seen.
void AutoPlayerShop::NoteSteadiness(const Moves& moves) {
    if (!moves.driver.aimed() || moves.driver.moving()) {
        steadySince_ = -1.0f;
    } else if (steadySince_ < 0.0f) {
        steadySince_ = clock_.Now();
    }
}

bool AutoPlayerShop::Steady(const Moves&) const {
    return steadySince_ >= 0.0f && clock_.Now() - steadySince_ >= kSteadySeconds;
}

// Four times a second is often enough for what lies about.
void AutoPlayerShop::NoteLyingClothes() {
    float now = clock_.Now();
    if (now < nextLookAround_) return;
    nextLookAround_ = now + kLookAroundSeconds;
    std::erase_if(lying_,
                  [](const auto& entry) { return !entry.first || !LyingAbout(*entry.first); });
    for (DummyWearable* item : engine::World::Current().FindObjectsOfType<DummyWearable>()) {
        if (!LyingAbout(*item)) continue;
        bool known = std::any_of(lying_.begin(), lying_.end(),
                                 [item](const auto& entry) { return entry.first.get() == item; });
        if (!known) lying_.emplace_back(item, clock_.Now());
    }
}

// The list keeps the order the items were first seen in; it is brought up to date only now and
// then, so each is looked at again.
DummyWearable* AutoPlayerShop::ClothingLyingLongest() const {
    for (const auto& [item, since] : lying_)
        if (item && LyingAbout(*item)) return item.get();
    return nullptr;
}
