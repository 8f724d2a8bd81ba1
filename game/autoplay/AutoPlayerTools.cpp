#include "game/autoplay/AutoPlayerTools.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/autoplay/InputDriver.h"
#include "game/player/Grabbable.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/tools/BreathAnalyzer.h"
#include "game/tools/Scanner.h"
#include "game/tools/TemperatureGun.h"
#include "game/visitors/Visitor.h"

using Tool = AutoPlayerTools::Tool;

namespace {

// Mixed into the run's seed, so that the tools draw from a stream of their own.
constexpr uint64_t kStream = 0x70015u;

constexpr Tool kTools[] = {Tool::Scanner, Tool::XRayTablet, Tool::BreathAnalyzer,
                           Tool::TemperatureGun};

bool UseLit(const PlayerInteraction& hands) {
    const engine::Ref<FP_Button>& use =
        hands.playerInput ? hands.playerInput->mobileInputs.useButton : engine::Ref<FP_Button>();
    return use && use->Interactable;
}

bool StepWaitsFor(const TutorialData& step, TutorialCue cue) {
    return std::find(step.waitsFor.begin(), step.waitsFor.end(), cue) != step.waitsFor.end();
}

// The tutorial is on, and the step that waits for a tool's use is current or still to come.
bool ToolUseStepAhead(const GameManager& game) {
    if (!GameManager::isTutorial()) return false;
    for (int step = std::max(game.tutorialIndex, 0);
         step < static_cast<int>(game.tutorialData.size()); ++step)
        if (StepWaitsFor(game.tutorialData[step], TutorialCue::UsedTool)) return true;
    return false;
}

bool CurrentStepWaitsFor(const GameManager& game, TutorialCue cue) {
    int index = game.tutorialIndex;
    return index >= 0 && index < static_cast<int>(game.tutorialData.size()) &&
           StepWaitsFor(game.tutorialData[index], cue);
}

}  // namespace

const char* AutoPlayerTools::NameOf(Tool tool) {
    switch (tool) {
        case Tool::Scanner:
            return "Scanner";
        case Tool::XRayTablet:
            return "XRayTablet";
        case Tool::BreathAnalyzer:
            return "BreathAnalyzer";
        case Tool::TemperatureGun:
            return "TemperatureGun";
    }
    return "";
}

Grabbable* AutoPlayerTools::Find(Tool tool) {
    for (Grabbable* item : engine::World::Current().FindObjectsOfType<Grabbable>())
        if (item->gameObject().name == NameOf(tool)) return item;
    return nullptr;
}

void AutoPlayerTools::Seed(uint64_t seed) {
    random_.seed(seed ^ kStream);
}

void AutoPlayerTools::Begin(Visitor& visitor) {
    visitor_ = &visitor;
    tutorial_ = GameManager::isTutorial();
    plan_.clear();
    std::bernoulli_distribution chance(kUseChance);
    if (tutorial_) plan_.push_back(Tool::BreathAnalyzer);
    for (Tool tool : kTools)
        if (chance(random_) && !(tutorial_ && tool == Tool::BreathAnalyzer)) plan_.push_back(tool);
    if (plan_.empty()) plan_.push_back(kTools[random_() % std::size(kTools)]);
    next_ = 0;
    phase_ = Phase::Take;
    phaseStarted_ = begun_ = clock_.Now();
    switchedOn_ = false;
}

bool AutoPlayerTools::Step(Visitor& visitor, const Moves& moves) {
    if (visitor_.get() != &visitor) Begin(visitor);
    // Waiting leaves the view and the hands to the steps before (the hat, the sale).
    if (WaitForAnalyzerStep()) return false;
    while (next_ < plan_.size()) {
        if (!StepTool(plan_[next_], moves)) return false;
        NextTool();
    }
    return true;
}

bool AutoPlayerTools::WaitForAnalyzerStep() {
    if (!tutorial_ || next_ >= plan_.size() || plan_[next_] != Tool::BreathAnalyzer ||
        phase_ != Phase::Take)
        return false;
    GameManager* game = GameManager::instance.get();
    // Its steps have come once one of them is current: the one for the grab, then the one for
    // the use (the grab itself ends the first while the analyzer is still flying into the hand).
    if (game == nullptr || !ToolUseStepAhead(*game) ||
        CurrentStepWaitsFor(*game, TutorialCue::GrabbedTool) ||
        CurrentStepWaitsFor(*game, TutorialCue::UsedTool))
        return false;
    if (clock_.Now() - begun_ < kTutorialPatience) {
        phaseStarted_ = clock_.Now();
        return true;
    }
    engine::Log::Warning("Autoplay: the tutorial did not come to the breath analyzer's step");
    tutorial_ = false;
    return false;
}

void AutoPlayerTools::NextTool() {
    ++next_;
    phase_ = Phase::Take;
    phaseStarted_ = clock_.Now();
    switchedOn_ = false;
}

bool AutoPlayerTools::StepTool(Tool tool, const Moves& moves) {
    Grabbable* item = Find(tool);
    if (item == nullptr) return true;
    if (clock_.Now() - phaseStarted_ > kPatience) {
        engine::Log::Warning("Autoplay: left out the {}", NameOf(tool));
        return true;
    }
    if (phase_ == Phase::Take) {
        if (!Take(*item, moves)) return false;
        phase_ = Phase::Use;
        phaseStarted_ = clock_.Now();
    }
    return Use(tool, *item, moves);
}

// Empty-handed, it turns to the tool and grabs once the aim is on it; whatever else is in
// the hand (the stamp taken while the visitor walked up, or what stood in front of the tool)
// is thrown out of the way first.
bool AutoPlayerTools::Take(Grabbable& item, const Moves& moves) {
    PlayerInteraction& hands = moves.hands;
    if (hands.grabbedObject.get() == &item) return item.grabbed && !hands.targetedObject;
    if (hands.grabbedObject) {
        moves.throwAside();
        return false;
    }
    moves.driver.LookAt(InputDriver::AimPoint(item.transform()));
    bool inSight = moves.driver.aimed() && hands.targetedObject.get() == &item;
    if (inSight || inTheWay_.LongEnough(InTheWay::Blocks(item, moves), clock_.Now()))
        moves.press("grab");
    return false;
}

bool AutoPlayerTools::Use(Tool tool, Grabbable& item, const Moves& moves) {
    moves.driver.LookAt("visitor");
    if (!moves.driver.aimed()) return false;
    switch (tool) {
        case Tool::Scanner:
            return Scan(item, moves);
        case Tool::XRayTablet:
            return clock_.Now() - phaseStarted_ >= kXRayLook;
        case Tool::BreathAnalyzer:
            return TestBreath(item, moves);
        case Tool::TemperatureGun:
            return ReadTemperature(item, moves);
    }
    return true;
}

bool AutoPlayerTools::Scan(Grabbable& item, const Moves& moves) {
    if (!static_cast<Scanner&>(item).canScan) return true;  // the scan is under way
    moves.press("use");
    return false;
}

// Use lights up once the analyzer is aimed at the visitor; pressed, it goes into the mouth.
bool AutoPlayerTools::TestBreath(Grabbable& item, const Moves& moves) {
    auto& analyzer = static_cast<BreathAnalyzer&>(item);
    if (analyzer.inMouthVisitor) return true;
    if (moves.hands.grabbedObject.get() != &item) return true;  // taken out of the hand
    if (UseLit(moves.hands)) moves.press("use");
    return false;
}

// On, a few seconds of readings, off again.
bool AutoPlayerTools::ReadTemperature(Grabbable& item, const Moves& moves) {
    auto& gun = static_cast<TemperatureGun&>(item);
    if (!switchedOn_) {
        if (!gun.isActive) {
            moves.press("use");
            return false;
        }
        switchedOn_ = true;
        phaseStarted_ = clock_.Now();
    }
    if (!gun.isActive) return true;
    if (clock_.Now() - phaseStarted_ >= kReadingSeconds) moves.press("use");
    return false;
}
