#include "game/autoplay/AutoPlayerClothes.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/NakedAccessory.h"
#include "game/outfits/Outfit.h"
#include "game/outfits/OutfitSystem.h"
#include "game/outfits/Wearable.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"

namespace {

// Mixed into the run's seed, so that the clothes draw from a stream of their own.
constexpr uint64_t kStream = 0xc107e5u;

constexpr OutfitType kTakeable[] = {OutfitType::Hat,     OutfitType::Face,  OutfitType::Head,
                                    OutfitType::Overall, OutfitType::Top,   OutfitType::Bottom,
                                    OutfitType::Feet,    OutfitType::Gloves};

// The worn item of the slot where the hands reach it, or null.
Wearable* WornIn(const OutfitSystem& wearer, OutfitType type) {
    const engine::Transform* bone = wearer.ReachBone(type);
    Wearable* worn = bone != nullptr ? wearer.WearableAt(*bone) : nullptr;
    return worn != nullptr && worn->type == type && worn->data ? worn : nullptr;
}

bool BareIn(const OutfitSystem& wearer, OutfitType type) {
    const engine::Transform* bone = wearer.ReachBone(type);
    return bone != nullptr && wearer.BareSlotAt(*bone, type) != nullptr;
}

// The step the tutorial waits at, or will wait at next, is the one for a hat pulled off.
bool TutorialWantsHat() {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || !GameManager::isTutorial()) return false;
    for (size_t i = static_cast<size_t>(std::max(game->tutorialIndex, 0));
         i < game->tutorialData.size(); ++i) {
        const std::vector<TutorialCue>& awaited = game->tutorialData[i].waitsFor;
        if (!awaited.empty())
            return std::find(awaited.begin(), awaited.end(), TutorialCue::PulledOffHat) !=
                   awaited.end();
    }
    return false;
}

// The tutorial has not yet come to the step that waits for the player.
bool TutorialStepAhead() {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || !GameManager::isTutorial()) return false;
    int index = game->tutorialIndex;
    return index >= 0 && index < static_cast<int>(game->tutorialData.size()) &&
           game->tutorialData[index].waitsFor.empty();
}

// The visitor behind the one at the counter: waiting, or still on its way there.
Visitor* NextInQueue(const Visitor& atCounter) {
    GameManager* game = GameManager::instance.get();
    if (game != nullptr && game->waitingVisitor) return game->waitingVisitor.get();
    if (!VisitorPool::instance) return nullptr;
    for (const engine::Ref<Visitor>& visitor : VisitorPool::instance->allVisitors) {
        if (!visitor || visitor.get() == &atCounter || !visitor->gameObject().activeInHierarchy())
            continue;
        if (visitor->visitorState == VisitorState::Spawning ||
            visitor->visitorState == VisitorState::Waiting)
            return visitor.get();
    }
    return nullptr;
}

DummyWearable* HeldClothing(const PlayerInteraction& hands) {
    auto* held = dynamic_cast<DummyWearable*>(hands.grabbedObject.get());
    return held != nullptr && held->isHeld && held->data ? held : nullptr;
}

bool AimedAtSlot(const PlayerInteraction& hands, OutfitType type) {
    return (hands.targetedOutfit && hands.targetedOutfit->Type == type) ||
           (hands.targetedAccessory && hands.targetedAccessory->type == type);
}

}  // namespace

void AutoPlayerClothes::Seed(uint64_t seed) {
    random_.seed(seed ^ kStream);
}

bool AutoPlayerClothes::Step(Visitor& visitor, const Moves& moves) {
    if (visitor_.get() != &visitor) Begin(visitor);
    while (phase_ != Phase::Done) {
        if (!visitor_->outfitSystem) return true;
        bool late = clock_.Now() - phaseStarted_ > kPatience;
        if (late) engine::Log::Warning("Autoplay: left out a clothes move");
        if (!late && !(phase_ == Phase::PutOn ? PutOn(moves) : TakeOff(moves))) return false;
        if (phase_ == Phase::TakeOff) takeOff_.reset();
        Next(phase_ == Phase::PutOn ? Phase::TakeOff : Phase::Done);
    }
    return true;
}

void AutoPlayerClothes::Begin(Visitor& visitor) {
    visitor_ = &visitor;
    takeOff_.reset();
    pulling_ = false;
    forTutorial_ = TutorialWantsHat();
    begun_ = clock_.Now();
    if (OutfitSystem* wearer = visitor.outfitSystem.get()) {
        // The tutorial's first visitor is at the counter before it is dressed; whether its
        // hat is there is seen once the step comes.
        if (forTutorial_) {
            takeOff_ = OutfitType::Hat;
        } else if (std::bernoulli_distribution(kTakeChance)(random_)) {
            const Visitor* next = NextInQueue(visitor);
            takeOff_ = PickSlot(*wearer, next != nullptr ? next->outfitSystem.get() : nullptr);
        }
    }
    if (takeOff_)
        engine::Log::Info("Autoplay: taking the {} off {}", OutfitTypeName(*takeOff_),
                          visitor.gameObject().name);
    Next(Phase::PutOn);
}

std::optional<OutfitType> AutoPlayerClothes::PickSlot(const OutfitSystem& wearer,
                                                      const OutfitSystem* next) {
    if (next == nullptr) return std::nullopt;
    std::vector<OutfitType> fitting;
    for (OutfitType type : kTakeable)
        if (WornIn(wearer, type) != nullptr && BareIn(*next, type)) fitting.push_back(type);
    if (fitting.empty()) return std::nullopt;
    return fitting[random_() % fitting.size()];
}

void AutoPlayerClothes::Next(Phase phase) {
    phase_ = phase;
    phaseStarted_ = clock_.Now();
}

// Fetch the kept piece, turn to the bare slot and wear it there; over once it is worn (which
// ends the loose piece) or when this visitor's slot is not bare.
bool AutoPlayerClothes::PutOn(const Moves& moves) {
    if (!kept_ || !kept_->data) return true;
    OutfitSystem& wearer = *visitor_->outfitSystem;
    OutfitType type = kept_->data->type;
    if (!BareIn(wearer, type)) return true;
    PlayerInteraction& hands = moves.hands;
    if (hands.grabbedObject.get() == kept_.get()) {
        if (!kept_->isHeld || hands.targetedDummy) return false;  // still flying into the hand
        moves.driver.LookAt(InputDriver::AimPoint(*wearer.ReachBone(type)));
        if (AimedAtSlot(hands, type)) moves.press("wear");
        return false;
    }
    if (hands.grabbedObject) {
        moves.throwAside();
        return false;
    }
    moves.driver.LookAt(InputDriver::AimPoint(kept_->transform()));
    // A prop lying in front of it is taken first, and thrown aside at the next step.
    bool blocked = moves.driver.aimed() && hands.targetedObject;
    if (hands.targetedDummy.get() == kept_.get() || blocked) moves.press("grab");
    return false;
}

// Pull the piece off, then throw it aside and keep it for the next visitor; over once the hand
// is empty again.
bool AutoPlayerClothes::TakeOff(const Moves& moves) {
    PlayerInteraction& hands = moves.hands;
    if (!takeOff_) {
        if (!kept_ || hands.grabbedObject.get() != kept_.get()) return true;
        moves.throwAside();
        return false;
    }
    float now = clock_.Now();
    if (forTutorial_ && TutorialStepAhead() && now - begun_ < kTutorialWait) {
        phaseStarted_ = now;
        moves.driver.LookAt("visitor");
        return false;
    }
    if (DummyWearable* loose = HeldClothing(hands);
        loose != nullptr && loose->data->type == *takeOff_) {
        if (hands.targetedWearable) return false;  // the pull is not over yet
        kept_ = loose;
        takeOff_.reset();
        return false;
    }
    if (hands.grabbedObject) {
        if (!pulling_) moves.throwAside();
        return false;
    }
    Wearable* worn = WornIn(*visitor_->outfitSystem, *takeOff_);
    if (worn == nullptr) {
        if (!pulling_) takeOff_.reset();
        return false;
    }
    moves.driver.LookAt(InputDriver::AimPoint(*visitor_->outfitSystem->ReachBone(*takeOff_)));
    if (hands.targetedWearable.get() == worn && !pulling_) pulling_ = moves.press("grab");
    return false;
}
