#include "game/autoplay/InputDriver.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/tools/Stamp.h"
#include "game/visitors/Visitor.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kLookSensitivity = 0.15f;  // degrees per dragged pixel, as the look pad turns
constexpr float kGain = 0.6f;
constexpr float kMaxPixelsPerFrame = 60.0f;
constexpr float kRegrip = 220.0f;  // lift and put the finger down again this far from the start
constexpr float kVisitorChest = 1.2f;

const std::map<std::string, std::string>& ButtonWords() {
    static const std::map<std::string, std::string> words{{"grab", "Grab Button"},
                                                          {"use", "Use Button"},
                                                          {"throw", "Throw Button"},
                                                          {"punch", "Punch Button"},
                                                          {"super", "Super Punch Button"},
                                                          {"wear", "Wear Button"},
                                                          {"sell", "Sell Button"},
                                                          {"press", "Press Button"},
                                                          {"play", "Play Button"},
                                                          {"accept", "Accept"},
                                                          {"refuse", "Refuse"},
                                                          {"revive", "Revive"},
                                                          {"nothanks", "No Thanks"},
                                                          {"cash", "Cash Button"},
                                                          {"settings", "Settings Button"}};
    return words;
}

bool TakesPointers(const engine::Button& button) {
    if (!button.gameObject().activeInHierarchy() || !button.enabled()) return false;
    if (!button.IsInteractable()) return false;
    for (engine::Transform* at = &button.transform(); at != nullptr; at = at->parent()) {
        auto* group = at->gameObject().GetComponent<engine::CanvasGroup>();
        if (group != nullptr && !group->blocksRaycasts) return false;
    }
    return true;
}

engine::Button* FindButton(const std::string& word) {
    auto known = ButtonWords().find(word);
    const std::string& name = known != ButtonWords().end() ? known->second : word;
    engine::World* world = engine::World::TryCurrent();
    if (world == nullptr) return nullptr;
    for (engine::Button* button : world->FindObjectsOfType<engine::Button>())
        if (button->gameObject().name == name && TakesPointers(*button)) return button;
    return nullptr;
}

bool ScreenCentre(const engine::Button& button, Vector2& screen) {
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (canvas == nullptr) return false;
    engine::Rect box = rect->canvasRect();
    screen = canvas->CanvasToScreenPoint({box.x + box.width * 0.5f, box.y + box.height * 0.5f});
    return true;
}

engine::Transform* Camera() {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || !game->playerInteraction) return nullptr;
    return game->playerInteraction->playerCamera.get();
}

float Yaw(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

// Positive looking down.
float Pitch(Vector3 direction) {
    float length = direction.magnitude();
    return length > 1e-5f ? -std::asin(direction.y / length) * engine::Mathf::Rad2Deg : 0.0f;
}

}  // namespace

bool InputDriver::IsKnownButton(const std::string& word) {
    return ButtonWords().count(word) > 0;
}

bool InputDriver::IsKnownTarget(const std::string& word) {
    return word == "visitor" || word == "StampGreen" || word == "StampRed" || word == "counter" ||
           word == "queue";
}

std::optional<Vector3> InputDriver::ResolveTarget(const std::string& target) {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr) return std::nullopt;
    if (target == "visitor") {
        Visitor* visitor = game->currentVisitor.get();
        if (visitor == nullptr || !visitor->gameObject().activeInHierarchy()) return std::nullopt;
        return visitor->transform().position() + Vector3(0, kVisitorChest, 0);
    }
    if (target == "queue" && game->waitPos)
        return game->waitPos->position() + Vector3(0, kVisitorChest, 0);
    if (target == "counter" && !game->table.empty() && game->table.front())
        return game->table.front()->position();
    for (Stamp* stamp : engine::World::Current().FindObjectsOfType<Stamp>())
        if (stamp->gameObject().name == target) return stamp->transform().position();
    return std::nullopt;
}

bool InputDriver::CanPress(const std::string& button) const {
    return FindButton(button) != nullptr;
}

bool InputDriver::Press(const std::string& word) {
    engine::Button* button = FindButton(word);
    return button != nullptr && Press(*button);
}

bool InputDriver::Press(engine::Button& button) {
    Vector2 at;
    if (!TakesPointers(button) || !ScreenCentre(button, at)) return false;
    // Another finger than the look pad's, so that pressing does not end a turn.
    engine::EventSystem::current().Tap(at, 1);
    return true;
}

void InputDriver::LookAt(Vector3 point) {
    if (point_ && (*point_ - point).magnitude() < 1e-4f) return;
    point_ = point;
    named_.clear();
    aimed_ = false;
}

bool InputDriver::LookAt(const std::string& target) {
    if (named_ == target) return ResolveTarget(target).has_value();
    named_ = target;
    point_.reset();
    aimed_ = false;
    return ResolveTarget(target).has_value();
}

void InputDriver::StopLooking() {
    point_.reset();
    named_.clear();
    aimed_ = false;
    LiftFinger();
}

void InputDriver::Update() {
    Steer();
}

void InputDriver::Steer() {
    std::optional<Vector3> target = named_.empty() ? point_ : ResolveTarget(named_);
    engine::Transform* camera = Camera();
    if (!target || camera == nullptr) {
        aimed_ = false;
        LiftFinger();
        return;
    }
    Vector3 wanted = *target - camera->position();
    Vector3 forward = camera->forward();
    float yawError = engine::Mathf::DeltaAngle(Yaw(forward), Yaw(wanted));
    float pitchError = Pitch(wanted) - Pitch(forward);
    aimed_ = std::fabs(yawError) < kAimTolerance && std::fabs(pitchError) < kAimTolerance;
    if (aimed_) {
        LiftFinger();
        return;
    }
    auto pixels = [](float degrees) {
        return engine::Mathf::Clamp(degrees * kGain / kLookSensitivity, -kMaxPixelsPerFrame,
                                    kMaxPixelsPerFrame);
    };
    // Dragging up looks up: a downward turn is a downward drag.
    Drag({pixels(yawError), -pixels(pitchError)});
}

void InputDriver::Drag(Vector2 pixels) {
    engine::EventSystem& events = engine::EventSystem::current();
    if (dragging_ && (dragAt_ - dragStart_).magnitude() > kRegrip) LiftFinger();
    if (!dragging_) {
        dragStart_ = dragAt_ = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
        events.PointerDown(dragAt_);
        dragging_ = true;
        return;
    }
    dragAt_ = dragAt_ + pixels;
    events.PointerMove(dragAt_);
}

void InputDriver::LiftFinger() {
    if (!dragging_) return;
    engine::EventSystem::current().PointerUp(dragAt_);
    dragging_ = false;
}
