#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Ref.h"
#include "game/autoplay/InputDriver.h"
#include "game/autoplay/PlayClock.h"
#include "game/autoplay/PlayerMoves.h"
#include "game/outfits/OutfitType.h"

class DummyWearable;
class OutfitSystem;
class PlayerInteraction;
class Visitor;

// The built-in player's clothes moves, made on the visitor at the counter before it stamps: a
// piece kept from the last visitor goes on this one where its slot is bare; in the tutorial
// the hat comes off (once the step that waits for it has come); otherwise, sometimes (seeded),
// a piece comes off that the visitor waiting behind has bare, and is kept for it (thrown
// aside, it goes back to the counter and is fetched from there).
class AutoPlayerClothes {
public:
    using Press = PlayerMoves::Press;
    using Moves = PlayerMoves;

    static constexpr double kTakeChance = 0.35;
    // A move that cannot be made within this time is left out.
    static constexpr float kPatience = 12.0f;
    // The tutorial's hat step follows steps that end by themselves; it is waited for this long
    // at most, then the hat comes off all the same.
    static constexpr float kTutorialWait = 30.0f;

    explicit AutoPlayerClothes(const PlayClock& clock) : clock_(clock) {}
    void Seed(uint64_t seed);

    // One frame with `visitor` at the counter; true once its clothes moves are over. A new
    // visitor starts its moves afresh.
    bool Step(Visitor& visitor, const Moves& moves);

private:
    enum class Phase { PutOn, TakeOff, Done };

    void Begin(Visitor& visitor);
    // One frame of a phase: true when it is over.
    bool PutOn(const Moves& moves);
    bool TakeOff(const Moves& moves);
    // A slot the visitor wears clothing in that comes off and that `next` has bare.
    std::optional<OutfitType> PickSlot(const OutfitSystem& wearer, const OutfitSystem* next);
    void Next(Phase phase);

    const PlayClock& clock_;
    std::mt19937_64 random_{1};
    engine::Ref<Visitor> visitor_;
    engine::Ref<DummyWearable> kept_;
    std::optional<OutfitType> takeOff_;
    bool pulling_ = false;      // grab was pressed on the worn item
    bool forTutorial_ = false;  // the move is the tutorial's hat step
    float begun_ = 0.0f;
    Phase phase_ = Phase::Done;
    float phaseStarted_ = 0.0f;
};
