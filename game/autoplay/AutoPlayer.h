#pragma once

#include <optional>
#include <random>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/autoplay/AutoPlayerClothes.h"
#include "game/autoplay/AutoPlayerProps.h"
#include "game/autoplay/AutoPlayerShop.h"
#include "game/autoplay/AutoPlayerTools.h"
#include "game/autoplay/InTheWay.h"
#include "game/autoplay/InputDriver.h"
#include "game/autoplay/PlayClock.h"
#include "game/autoplay/RunReport.h"
#include "game/tools/StampType.h"

class GameManager;
class Visitor;

// The built-in player: presses Play, then for every visitor at the counter picks a decision
// (seeded), makes its clothes moves, inspects it with some of the tools, now and then punches it
// or uses a prop on it, takes that stamp from the counter, turns to the visitor and stamps;
// answers the VIP, revive and special offers; now and then runs a money errand
// (AutoPlayerShop); makes the tutorial's own steps; and ends the run once the wanted number of
// levels is done.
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
    // An accepted offer whose ad did not start (one just closed, say) is pressed again after this.
    static constexpr float kOfferPressAgain = 1.0f;
    // Moved this far (metres) since the spot was chosen, the player chooses another.
    static constexpr float kThrowAsideMoved = 0.25f;
    // Stamping is done from within this far (metres) of where the player stood at the start.
    static constexpr float kHomeRadius = 0.3f;

    StampType decision() const { return wanted_; }

    void Start() override;
    void Update() override;

private:
    void InMenu();
    void InGame();
    bool AnswerOffers();
    // [SECTION] AutoPlayerMoney.cpp: the money errands and the tutorial's own steps
    bool MoneyMoves();
    bool TutorialMoves();
    bool CloseHouseAd();
    bool CloseUnwanted();
    void ChooseDecision(Visitor& visitor);
    // True once the clothes moves for the visitor at the counter are over.
    bool MakeClothesMoves(Visitor& visitor);
    // What the clothes moves, the rough half and the money errands act through.
    PlayerMoves Moves();
    // True once the decided stamp is in hand; until then, works towards it.
    bool HoldWantedStamp();
    void StampVisitor();
    void ThrowAside();
    void TakeStamp(StampType type);
    void WalkUpTo(const std::string& target);
    void NoteHome(const GameManager& game);
    bool AtHome();
    void Finish(int exitCode, const std::string& why);
    bool PressSpaced(const std::string& button);

    std::mt19937_64 random_;
    // What the moves' patience is measured on.
    PlayClock clock_;
    // Its own stream, so that the clothes leave the decisions' draws as they were.
    AutoPlayerClothes clothes_{clock_};
    // Its own stream, so that the props leave the decisions' draws as they were.
    AutoPlayerProps props_{clock_};
    // Its own stream, so that the errands leave the decisions' draws as they were.
    AutoPlayerShop shop_{clock_};
    // And the tools' too.
    AutoPlayerTools tools_{clock_};
    engine::Ref<Visitor> deciding_;
    StampType wanted_ = StampType::Green;
    float lastPress_ = -10.0f;
    InTheWay inTheWay_;
    // Compared, never followed: the scene whose start home_ was taken at.
    const GameManager* homeOf_ = nullptr;
    engine::Vector3 home_;
    std::optional<engine::Vector3> throwAside_;
    engine::Vector3 throwFrom_;  // where the eyes were, on the ground, when it was chosen
    float offerSeen_ = -1.0f;
    bool offerAccept_ = true;
    bool offerFirst_ = true;      // of the special offer's two props
    float offerPressed_ = -1.0f;  // when an accepted offer was last pressed
    float finishedAt_ = -1.0f;
    bool done_ = false;
};
