// The built-in player's money errands, and the tutorial's steps that no other move makes.
#include <algorithm>

#include "game/autoplay/AutoPlayer.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/visitors/Visitor.h"

namespace {

const TutorialData* CurrentTutorialStep() {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || !GameManager::isTutorial()) return nullptr;
    int index = game->tutorialIndex;
    if (index < 0 || index >= static_cast<int>(game->tutorialData.size())) return nullptr;
    return &game->tutorialData[index];
}

bool Awaits(const TutorialData& step, TutorialCue cue) {
    return std::find(step.waitsFor.begin(), step.waitsFor.end(), cue) != step.waitsFor.end();
}

}  // namespace

bool AutoPlayer::MoneyMoves() {
    return shop_.Step(Moves());
}

// It holds still while a step passes by itself, unless the visitor at the counter still waits
// for its stamp (a swing that missed ends the stamping step too, and the last step waits for
// the visitor to walk in); it makes the sale a step waits for (the errand runs in MoneyMoves)
// and throws what it holds when a step waits for a throw. The steps of the clothes and the
// tools are the moves that make them anyway.
bool AutoPlayer::TutorialMoves() {
    const TutorialData* step = CurrentTutorialStep();
    if (step == nullptr) return false;
    if (step->waitsFor.empty()) {
        Visitor* visitor = GameManager::instance->currentVisitor.get();
        bool undecided = visitor != nullptr && visitor->visitorState == VisitorState::Checking &&
                         !visitor->stamped;
        if (undecided) return false;
        driver->LookAt("visitor");
        return true;
    }
    PlayerInteraction& hands = *GameManager::instance->playerInteraction;
    if (Awaits(*step, TutorialCue::Sold)) shop_.SellForTutorial(hands);
    if (Awaits(*step, TutorialCue::Threw) && hands.grabbedObject) {
        ThrowAside();
        return true;
    }
    return false;
}
