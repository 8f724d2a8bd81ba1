#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/autoplay/InTheWay.h"
#include "game/autoplay/InputDriver.h"
#include "game/autoplay/PlayClock.h"
#include "game/autoplay/PlayerMoves.h"

class DummyWearable;
class Grabbable;
class PlayerInteraction;

// The built-in player's money moves. When a visitor is called forward it now and then (seeded)
// runs an errand: buys an item at a rack and sells it, takes a rewarded prop from its stand, or
// carries clothing that has lain about for a while to the shopkeeper and sells it; the
// tutorial's selling step asks for a sale the same way. An errand walks there, aims, presses,
// and walks back to where the player stood.
class AutoPlayerShop {
public:
    using Moves = PlayerMoves;

    static constexpr double kBuyChance = 0.25;
    static constexpr double kRewardedChance = 0.2;
    // Clothing left lying this long (seconds) is taken to the shopkeeper.
    static constexpr float kLyingForSale = 20.0f;
    // An errand not done in this time is given up.
    static constexpr float kPatience = 30.0f;

    explicit AutoPlayerShop(const PlayClock& clock) : clock_(clock) {}
    void Seed(uint64_t seed) { random_.seed(seed); }

    // A visitor is called forward: perhaps an errand starts.
    void Plan();
    // The tutorial waits for a sale: one starts if none runs, with the clothing in hand or
    // whatever lies about, however short a time.
    void SellForTutorial(const PlayerInteraction& hands);
    // One frame of the running errand; false when none runs, and the caller plays on.
    bool Step(const Moves& moves);

private:
    enum class Errand { None, Buy, Sell, TakeRewarded, Home };

    static const char* NameOf(Errand errand);
    void Begin(Errand errand);
    void GoHome(const char* why = nullptr);
    void Buy(const Moves& moves);
    void Sell(const Moves& moves);
    void Fetch(const Moves& moves, DummyWearable& loose);
    void TakeRewarded(const Moves& moves);
    void NoteSteadiness(const Moves& moves);
    bool Steady(const Moves& moves) const;
    void NoteLyingClothes();
    DummyWearable* ClothingLyingLongest() const;

    const PlayClock& clock_;
    std::mt19937_64 random_{1};
    InTheWay inTheWay_;
    Errand errand_ = Errand::None;
    float errandStarted_ = 0.0f;
    float pressedAt_ = -1.0f;
    float steadySince_ = -1.0f;
    std::optional<engine::Vector3> home_;
    int rack_ = -1;
    engine::Ref<Grabbable> chosen_;
    // Loose clothing seen lying about, and since when.
    std::vector<std::pair<engine::Ref<DummyWearable>, float>> lying_;
    float nextLookAround_ = 0.0f;
};
