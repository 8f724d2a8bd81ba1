/*
 * Plays out one drawn move on the visitor: a run of punches, a super punch, or a prop that is
 * taken, used and got rid of. Begin draws the move and must come first for each visitor; Step then
 * advances it frame by frame. Next is where the phase and its start time change together, so the
 * waits measured by InPhase begin anew with each call. Step returns false until the phase is Done,
 * and from then on true without touching the hands.
 */
#include "game/autoplay/AutoPlayerProps.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/visitors/Visitor.h"

namespace {

// How each prop is used on the visitor.
enum class Way {
    Strike,  // use a few times: taser, pistol, hammer
    Switch,  // on for a while, then off: water gun, flame thrower, spray
    Plant,   // use once it offers itself, and it leaves the hand: bomb, jet pack
    Throw,   // thrown at the visitor: bat, glove
};

struct PropUse {
    const char* name;
    Way way;
};

// Find compares these names with the world's objects, so they must match exactly. Begin picks a
// row by its index: reordering or adding rows changes what a given seed plays.
constexpr std::array<PropUse, 10> kProps{{
    {"Taser", Way::Strike},
    {"Pistol", Way::Strike},
    {"Hammer", Way::Strike},
    {"BaseballBat", Way::Throw},
    {"BoxingGlove", Way::Throw},
    {"WaterGun", Way::Switch},
    {"FlameThrower", Way::Switch},
    {"Bomb", Way::Plant},
    {"Spray", Way::Switch},
    {"JetPack", Way::Plant},
}};

// Seconds since the phase was last entered. A punch or strike enters Use again, which makes this
// the least time between two of them.
constexpr float kPressGap = 0.7f;

Way WayOf(const std::string& name) {
    for (const PropUse& prop : kProps)
        if (name == prop.name) return prop.way;
    return Way::Throw;
}

// Inactive objects are passed over, so a prop that is put away reads as null: Take then ends the
// move, and Planted reports false.
Grabbable* Find(const std::string& name) {
    for (Grabbable* item : engine::World::Current().FindObjectsOfType<Grabbable>())
        if (item->gameObject().name == name && item->gameObject().activeInHierarchy()) return item;
    return nullptr;
}

}  // namespace

void AutoPlayerProps::Begin(Visitor& visitor, bool tutorial) {
    visitor_ = &visitor;
    move_ = Move::None;
    prop_.clear();
    pressed_ = 0;
    moveStarted_ = -1.0f;
    Next(Phase::Start);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // The tutorial skips the draw, leaving random_ where it was. Otherwise a draw of 0.4 or more,
    // about 60% of visitors, means no move.
    if (tutorial || chance(random_) >= kMoveChance) {
        Next(Phase::Done);
        return;
    }
    // With ten props the pick runs from 0 to 12: 0 to 9 is a prop, 10 the super punch, 11 and 12
    // plain punches.
    int pick = static_cast<int>(random_() % (kProps.size() + 3));
    if (pick < static_cast<int>(kProps.size())) {
        move_ = Move::Prop;
        prop_ = kProps[static_cast<size_t>(pick)].name;
    } else {
        move_ = pick == static_cast<int>(kProps.size()) ? Move::SuperPunch : Move::Punches;
    }
    // From 1 to 8, and drawn for props too, since UseProp derives its number of strikes from it.
    presses_ = 1 + static_cast<int>(random_() % kMaxPunches);
    std::string what = move_ == Move::Prop ? "the " + prop_
                       : move_ == Move::SuperPunch
                           ? std::string("a super punch")
                           : fmt::format("{} punch{}", presses_, presses_ == 1 ? "" : "es");
    engine::Log::Info("Autoplay: {} at level {}", what, GameManager::levelNum());
}

void AutoPlayerProps::Next(Phase phase) {
    phase_ = phase;
    phaseStarted_ = clock_.Now();
}

float AutoPlayerProps::InPhase() const {
    return clock_.Now() - phaseStarted_;
}

bool AutoPlayerProps::Settled() const {
    Visitor* visitor = visitor_.get();
    return visitor == nullptr || !visitor->gameObject().activeInHierarchy() ||
           (visitor->OnItsFeet() && !visitor->startMoving);
}

// The patience runs from the first step at the counter, not from the call forward.
void AutoPlayerProps::StartTheClock() {
    if (moveStarted_ >= 0.0f) return;
    moveStarted_ = clock_.Now();
    // Entering the same phase again only restarts its time, so the wait since Begin does not count
    // towards the press gap.
    Next(phase_);
}

bool AutoPlayerProps::Step(const PlayerMoves& moves) {
    if (phase_ == Phase::Done) return true;
    PlayerInteraction& hands = moves.hands;
    StartTheClock();
    // The fists and the taking of a prop want the hand empty: what it holds goes aside first.
    bool wantsEmptyHand = phase_ == Phase::Start || phase_ == Phase::Take;
    Grabbable* held = hands.grabbedObject.get();
    // The drawn prop may stay if it is already in hand. Returning here also skips the patience
    // check below until the other object is gone.
    if (wantsEmptyHand && held != nullptr && held != Find(prop_)) {
        moves.throwAside();
        return false;
    }
    bool overdue = clock_.Now() - moveStarted_ > kPatience;
    // This comes before the phases are handled, so running out of patience cuts short any of them,
    // even Wait.
    if (overdue && !hands.grabbedObject) Next(Phase::Done);
    if (overdue && hands.grabbedObject) Next(Phase::Away);
    if (phase_ == Phase::Away) {
        if (!hands.grabbedObject)
            Next(Phase::Done);
        else
            moves.press("throw");
        return phase_ == Phase::Done;
    }
    switch (move_) {
        case Move::Punches:
            return StepPunches(moves);
        case Move::SuperPunch:
            return StepSuperPunch(moves);
        case Move::Prop:
            return StepProp(moves);
        case Move::None:
            break;
    }
    Next(Phase::Done);
    return true;
}

// [SECTION] the fists

bool AutoPlayerProps::StepPunches(const PlayerMoves& moves) {
    moves.driver.LookAt("visitor");
    if (phase_ == Phase::Start && moves.driver.aimed()) Next(Phase::Use);
    bool ready = pressed_ < presses_ && !moves.hands.punching && InPhase() >= kPressGap;
    if (phase_ == Phase::Use && ready && moves.press("punch")) {
        // A punch counts only when press returns true; otherwise the next frame tries again
        // without a new gap.
        ++pressed_;
        Next(Phase::Use);
    }
    if (phase_ == Phase::Use && pressed_ >= presses_) Next(Phase::Wait);
    if (phase_ == Phase::Wait && InPhase() > 1.0f && Settled()) Next(Phase::Done);
    return phase_ == Phase::Done;
}

// Armed through its advertisement (watched by the built-in player), then one punch lands it.
bool AutoPlayerProps::StepSuperPunch(const PlayerMoves& moves) {
    bool armed = moves.hands.IsSuperPunch;
    moves.driver.LookAt("visitor");
    // Take here means waiting for IsSuperPunch, with the hand still kept empty by Step. If it
    // never turns true, the patience ends the move.
    if (phase_ == Phase::Start && moves.driver.aimed() && moves.press("super")) Next(Phase::Take);
    if (phase_ == Phase::Take && armed && InPhase() > 0.5f && moves.press("punch"))
        Next(Phase::Wait);
    if (phase_ == Phase::Wait && !armed && InPhase() > 1.0f && Settled()) Next(Phase::Done);
    return phase_ == Phase::Done;
}

// [SECTION] the props

bool AutoPlayerProps::StepProp(const PlayerMoves& moves) {
    if (phase_ == Phase::Start) Next(Phase::Take);
    if (phase_ == Phase::Take && Take(moves)) Next(Phase::Use);
    // UseProp returns true just for a planted prop. The other ways enter Away themselves and so
    // skip Wait.
    if (phase_ == Phase::Use && UseProp(moves)) Next(Phase::Wait);
    if (phase_ == Phase::Wait && InPhase() > 1.0f && Settled() && !Planted())
        Next(moves.hands.grabbedObject ? Phase::Away : Phase::Done);
    return phase_ == Phase::Done;
}

// The bomb still ticking on the visitor.
bool AutoPlayerProps::Planted() const {
    Grabbable* prop = Find(prop_);
    return prop != nullptr && visitor_ && prop->transform().IsChildOf(visitor_->transform());
}

bool AutoPlayerProps::Take(const PlayerMoves& moves) {
    PlayerInteraction& hands = moves.hands;
    Grabbable* prop = Find(prop_);
    if (prop == nullptr) {
        Next(Phase::Done);  // not on the counter now (in the rewarded rotation, still away)
        return false;
    }
    // Being the grabbedObject is not enough: Use starts once the prop is also marked grabbed and
    // nothing is targeted.
    if (hands.grabbedObject.get() == prop) return !hands.targetedObject && prop->grabbed;
    moves.driver.LookAt(prop_);
    // A prop that is still a rewarded one is never grabbed here; the player keeps looking at it
    // until the patience runs out.
    if (moves.driver.aimed() && hands.targetedObject.get() == prop && !prop->IsRewardedProp())
        moves.press("grab");
    return false;
}

bool AutoPlayerProps::UseProp(const PlayerMoves& moves) {
    InputDriver& driver = moves.driver;
    const PlayerMoves::Press& press = moves.press;
    driver.LookAt("visitor");
    if (!driver.aimed()) return false;
    Way way = WayOf(prop_);
    bool spaced = InPhase() >= kPressGap;
    switch (way) {
        case Way::Strike:
            if (spaced && press("use")) {
                ++pressed_;
                Next(Phase::Use);
            }
            // Gives one to three strikes: presses_ 6 makes 1, 7 makes 2 and 8 makes 3.
            if (pressed_ >= 1 + presses_ % 3) Next(Phase::Away);
            return false;
        case Way::Switch:
            // pressed_ serves as the switch state: 0 is not yet on, 1 is running. The second press
            // comes at least two seconds after the first.
            if (pressed_ == 0 && spaced && press("use")) {
                ++pressed_;
                Next(Phase::Use);
            } else if (pressed_ == 1 && InPhase() >= kSprayingSeconds && press("use")) {
                Next(Phase::Away);
            }
            return false;
        case Way::Plant:
            if (moves.hands.grabbedObject && driver.CanPress("use") && spaced) press("use");
            // The empty hand, not the press, shows that the prop was planted, so use is pressed
            // again while it stays in hand.
            return !moves.hands.grabbedObject;
        case Way::Throw:
            // The throw itself is made by the Away phase in Step, after the aim has been reached
            // here.
            if (spaced) Next(Phase::Away);
            return false;
    }
    return false;
}
