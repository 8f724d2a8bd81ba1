/*
 * Turns the tutorial's JSON table into steps for the game manager and builds the bobbing arrows
 * that mark places. LoadTutorialSteps resolves place names through the caller's map, event names
 * into closures and cue names into TutorialCue values. An unknown name is logged and dropped while
 * its step still loads, but malformed JSON or a missing required key discards the whole table. The
 * places must exist before loading, because the steps keep pointers to their points and arrows.
 */
#include "scenes/game/GameTutorial.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/session/RandomRuleDisplay.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

// A missing key or an empty name gives null silently, an unknown name gives null with a warning.
// The result points into the caller's map, so it must not outlive that map; the loader copies the
// fields out at once.
const TutorialPlace* Find(const std::map<std::string, TutorialPlace>& places,
                          const nlohmann::json& step, const char* key) {
    if (!step.contains(key) || step.at(key).get<std::string>().empty()) return nullptr;
    std::string name = step.at(key).get<std::string>();
    auto found = places.find(name);
    if (found == places.end()) {
        Log::Warning("Tutorial: no place named '{}'", name);
        return nullptr;
    }
    return &found->second;
}

// The closures test the game reference when they run, not when they are made, since the manager
// may be gone by then. An unknown name yields an empty event, which Events filters out.
TutorialEvent Event(const std::string& name, Ref<GameManager> game) {
    if (name == "endTutorial")
        return [game] {
            if (game) game->EndTutorial();
        };
    if (name == "hideFade" || name == "showFade") {
        bool shown = name == "showFade";
        return [game, shown] {
            if (game && game->tutFade) game->tutFade->SetActive(shown);
        };
    }
    if (name == "showBoardRules")
        return [game] {
            RandomRuleDisplay* display = game ? game->ruleDisplay.get() : nullptr;
            if (display == nullptr) return;
            display->gameObject().SetActive(true);
            // After the display's first Start, which hides every rule.
            Ref<RandomRuleDisplay> shown(display);
            // The display can disappear during the delay, so the reference is checked again before
            // use.
            Tween::DelayedCall(0.1f, [shown] {
                if (shown) shown->ShowRandomRules();
            });
        };
    Log::Warning("Tutorial: no event named '{}'", name);
    return {};
}

// Folds the named events into one that runs them in listed order. It returns an empty event, not
// one that does nothing, when the key is absent or no name is known.
TutorialEvent Events(const nlohmann::json& step, const char* key, const Ref<GameManager>& game) {
    if (!step.contains(key)) return {};
    std::vector<TutorialEvent> events;
    for (const nlohmann::json& name : step.at(key)) {
        if (TutorialEvent event = Event(name.get<std::string>(), game)) events.push_back(event);
    }
    if (events.empty()) return {};
    return [events] {
        for (const TutorialEvent& event : events)
            event();
    };
}

// The cues a step waits for: one name or a list of names.
std::vector<TutorialCue> Cues(const nlohmann::json& step) {
    std::vector<TutorialCue> cues;
    if (!step.contains("waitFor")) return cues;
    const nlohmann::json& names = step.at("waitFor");
    // A single name is wrapped into a list of one, so both forms share the loop. Either branch
    // yields a value that the loop keeps alive while it runs.
    for (const nlohmann::json& name : names.is_array() ? names : nlohmann::json::array({names})) {
        std::string text = name.get<std::string>();
        if (std::optional<TutorialCue> cue = TutorialCueNamed(text)) {
            cues.push_back(*cue);
        } else {
            Log::Warning("Tutorial: no cue named '{}'", text);
        }
    }
    return cues;
}

}  // namespace

GameObject* BuildTutorialArrow(const char* name, Vector3 point) {
    // The arrow's tip rests on `point`; it bobs up from there and back.
    GameObject* arrow = GameObject::Create(name);
    arrow->transform().setPosition(point);
    // The outer object keeps the world position, so the tween can move this child between local
    // heights 0 and 0.1.
    Transform& bob = GameObject::Create("Bob", &arrow->transform())->transform();
    Material* gold = Glowing("Arrow Gold", palette::gold, Color::FromRGBA8(80, 50, 0));
    // The head is a square turned by 45 degrees. Raising its centre by half the diagonal, 0.2 *
    // 0.7071 = 0.141, puts its lowest corner exactly on the point.
    constexpr float kHead = 0.2f, kHalfDiagonal = kHead * 0.7071f;
    Shape(PrimitiveType::Cube, "Head", {0, kHalfDiagonal, 0}, {kHead, kHead, 0.06f}, gold, &bob,
          {0, 0, 45});
    Shape(PrimitiveType::Cube, "Shaft", {0, kHalfDiagonal + 0.2f, 0}, {0.08f, 0.3f, 0.06f}, gold,
          &bob);
    Tween::LocalMove(bob, {0, 0.1f, 0}, 0.5f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetLink(bob.gameObject(), LinkBehaviour::PauseOnDisable);
    arrow->SetActive(false);
    return arrow;
}

std::vector<TutorialData> LoadTutorialSteps(const std::map<std::string, TutorialPlace>& places,
                                            GameManager& game) {
    std::vector<TutorialData> steps;
    Ref<TextAsset> table = Resources::Load<TextAsset>("tutorial/steps");
    if (!table) return steps;
    Ref<GameManager> owner(game);
    try {
        nlohmann::json document = nlohmann::json::parse(table->text());
        for (const nlohmann::json& step : document.at("steps")) {
            TutorialData data;
            // The text is required and throws when absent, whereas the timings fall back to
            // defaults.
            data.tutorialText = step.at("text").get<std::string>();
            data.startDelay = step.value("startDelay", 0.0f);
            // A place may have no arrow, as with the board and the queue, and then this stays
            // null.
            if (const TutorialPlace* arrow = Find(places, step, "arrow")) data.arrow = arrow->arrow;
            if (const TutorialPlace* look = Find(places, step, "lookTowards")) {
                data.lookTowards = look->point;
                data.lookDuration = step.value("lookDuration", 1.0f);
            }
            if (const TutorialPlace* move = Find(places, step, "moveTowards")) {
                data.moveTowards = move->point;
                data.moveDuration = step.value("moveDuration", 1.0f);
            }
            data.onTutorialStepStart = Events(step, "onStart", owner);
            data.waitsFor = Cues(step);
            data.advanceAfter = step.value("advanceAfter", 0.0f);
            data.onTutorialStepEnd = Events(step, "onEnd", owner);
            data.onLookEnd = Events(step, "onLookEnd", owner);
            steps.push_back(std::move(data));
        }
    } catch (const nlohmann::json::exception& error) {
        Log::Error("Tutorial steps tutorial/steps are unreadable: {}", error.what());
        // Steps read before the error are dropped too, so the game gets the whole tutorial or none
        // of it.
        steps.clear();
    }
    return steps;
}
