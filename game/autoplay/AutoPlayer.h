#pragma once

#include <random>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/autoplay/InputDriver.h"
#include "game/autoplay/RunReport.h"
#include "game/tools/StampType.h"

class Visitor;

// The built-in player: presses Play, then for every visitor at the counter picks a decision
// (seeded), takes that stamp from the counter, turns to the visitor and stamps; answers the VIP
// and revive offers; and ends the run once the wanted number of levels is done.
class AutoPlayer : public engine::Behaviour {
public:
    int levels = 1;
    uint64_t seed = 1;
    engine::Ref<InputDriver> driver;
    engine::Ref<RunReport> report;
    // Set when the run ended; the exit status follows it.
    bool failed = false;

    // Once the wanted levels are done, how long to wait for the next visitor at the counter.
    static constexpr float kFinishWait = 15.0f;
    // Between two presses of the same kind, so that a button is never pressed twice at once.
    static constexpr float kPressSpacing = 0.5f;
    static constexpr float kOfferPatience = 8.0f;

    void Start() override;
    void Update() override;

private:
    void InMenu();
    void InGame();
    bool AnswerOffers();
    bool CloseHouseAd();
    void Decide(Visitor& visitor);
    void TakeStamp(StampType type);
    void Finish(int exitCode, const std::string& why);
    bool PressSpaced(const std::string& button);

    std::mt19937_64 random_;
    engine::Ref<Visitor> deciding_;
    StampType wanted_ = StampType::Green;
    float lastPress_ = -10.0f;
    float offerSeen_ = -1.0f;
    bool offerAccept_ = true;
    bool offerPressed_ = false;
    float finishedAt_ = -1.0f;
    bool done_ = false;
};
