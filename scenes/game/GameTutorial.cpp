#include "scenes/game/GameTutorial.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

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
    Log::Warning("Tutorial: no event named '{}'", name);
    return {};
}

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

// Moves the tutorial on after `seconds`, unless the player has already moved it on.
TutorialEvent AdvanceAfter(float seconds, int index, Ref<GameManager> game) {
    return [seconds, index, game] {
        Tween::DelayedCall(seconds, [index, game] {
            if (game && game->tutorialIndex == index && GameManager::isTutorial())
                game->NextTutorial();
        });
    };
}

TutorialEvent Both(TutorialEvent first, TutorialEvent second) {
    if (!first) return second;
    if (!second) return first;
    return [first, second] {
        first();
        second();
    };
}

}  // namespace

GameObject* BuildTutorialArrow(const char* name, Vector3 point) {
    GameObject* arrow = GameObject::Create(name);
    arrow->transform().setPosition(point + Vector3{0, 0.45f, 0});
    Transform& bob = GameObject::Create("Bob", &arrow->transform())->transform();
    Material* gold = Glowing("Arrow Gold", palette::gold, Color::FromRGBA8(80, 50, 0));
    Shape(PrimitiveType::Cube, "Shaft", {0, 0.22f, 0}, {0.07f, 0.3f, 0.07f}, gold, &bob);
    Shape(PrimitiveType::Cube, "Head Left", {-0.06f, 0.04f, 0}, {0.07f, 0.2f, 0.07f}, gold, &bob,
          {0, 0, -40});
    Shape(PrimitiveType::Cube, "Head Right", {0.06f, 0.04f, 0}, {0.07f, 0.2f, 0.07f}, gold, &bob,
          {0, 0, 40});
    Tween::LocalMove(bob, {0, 0.12f, 0}, 0.5f)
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
            data.tutorialText = step.at("text").get<std::string>();
            data.startDelay = step.value("startDelay", 0.0f);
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
            if (step.contains("advanceAfter"))
                data.onTutorialStepStart = Both(
                    data.onTutorialStepStart, AdvanceAfter(step.at("advanceAfter").get<float>(),
                                                           static_cast<int>(steps.size()), owner));
            data.onTutorialStepEnd = Events(step, "onEnd", owner);
            data.onLookEnd = Events(step, "onLookEnd", owner);
            steps.push_back(std::move(data));
        }
    } catch (const nlohmann::json::exception& error) {
        Log::Error("Tutorial steps tutorial/steps are unreadable: {}", error.what());
        steps.clear();
    }
    return steps;
}
