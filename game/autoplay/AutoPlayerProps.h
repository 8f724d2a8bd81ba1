#pragma once

#include <functional>
#include <random>
#include <string>

#include "engine/core/Ref.h"
#include "game/autoplay/InputDriver.h"
#include "game/autoplay/PlayClock.h"
#include "game/autoplay/PlayerMoves.h"

class Grabbable;
class PlayerInteraction;
class Visitor;

// The built-in player's rough half, before it decides on a visitor at the counter: now and then
// (seeded) it punches the visitor a few times, arms the super punch and lands it, or takes one
// of the ten props from the counter and uses it on the visitor, through the same buttons and
// view a person uses. A prop that stays in the hand is thrown away afterwards; a move that
// cannot be done within its patience is given up.
class AutoPlayerProps {
public:
    enum class Move { None, Punches, SuperPunch, Prop };

    static constexpr double kMoveChance = 0.4;
    static constexpr float kPatience = 15.0f;
    // How long a switched-on prop (water, flame, spray) runs on the visitor.
    static constexpr float kSprayingSeconds = 2.0f;
    static constexpr int kMaxPunches = 8;

    explicit AutoPlayerProps(const PlayClock& clock) : clock_(clock) {}
    void Seed(uint64_t seed) { random_.seed(seed); }

    // A new visitor called to the counter: draws what to do to it (nothing in the tutorial).
    void Begin(Visitor& visitor, bool tutorial);
    // One frame of the move, once the visitor is at the counter; true once it is over and the
    // hand is empty.
    bool Step(const PlayerMoves& moves);

    Move move() const { return move_; }
    const std::string& prop() const { return prop_; }

private:
    enum class Phase { Start, Take, Use, Wait, Away, Done };

    bool StepPunches(const PlayerMoves& moves);
    bool StepSuperPunch(const PlayerMoves& moves);
    bool StepProp(const PlayerMoves& moves);
    bool Take(const PlayerMoves& moves);
    bool UseProp(const PlayerMoves& moves);
    void StartTheClock();
    // The visitor at the counter is back on its feet and standing still, or gone.
    bool Settled() const;
    bool Planted() const;
    void Next(Phase phase);
    float InPhase() const;

    const PlayClock& clock_;
    std::mt19937_64 random_{1};
    engine::Ref<Visitor> visitor_;
    Move move_ = Move::None;
    std::string prop_;
    int presses_ = 0;
    int pressed_ = 0;
    Phase phase_ = Phase::Done;
    float phaseStarted_ = 0.0f;
    float moveStarted_ = -1.0f;
};
