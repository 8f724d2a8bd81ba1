#include "game/autoplay/InputDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Screen.h"
#include "engine/ui/AlertDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/ShopTargets.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/OutfitSystem.h"
#include "game/player/ControlsPage.h"
#include "game/player/KeyBindings.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/shop/Shopkeeper.h"
#include "game/visitors/Visitor.h"

using engine::KeyShortcut;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kLookSensitivity = 0.15f;  // degrees per dragged pixel, as the look pad turns
constexpr float kGain = 0.6f;
constexpr float kMaxPixelsPerFrame = 60.0f;
constexpr float kRegrip = 220.0f;  // lift and put the finger down again this far from the start
constexpr float kVisitorChest = 1.2f;
constexpr float kShopkeeperChest = 1.3f;
constexpr const char* kShopkeeper = "shopkeeper";
constexpr const char* kHead = "head";    // the head of the visitor at the counter, hat and all
constexpr const char* kLoose = "loose";  // a loose clothing item lying about

// One row per scriptable control: the word scripts use and the object it presses, named as
// "Object" or, where the name alone is shared, "Parent/Object". A new on-screen button is one
// more row here (the shop's buy, left and right buttons join once they exist).
struct ButtonWord {
    const char* word;
    const char* object;
};
constexpr ButtonWord kButtonWords[] = {
    // the game's action buttons
    {"grab", "Grab Button"},
    {"use", "Use Button"},
    {"throw", "Throw Button"},
    {"punch", "Punch Button"},
    {"super", "Super Punch Button"},
    {"wear", "Wear Button"},
    {"sell", "Sell Button"},
    {"press", "Press Button"},
    // menus, offers and the tutorial
    {"play", "Play Button"},
    {"accept", "Accept"},
    {"refuse", "Refuse"},
    {"revive", "Revive"},
    {"nothanks", "No Thanks"},
    {"cash", "Cash Button"},
    {"settings", "Settings Button"},
    {"skip", "Skip Tutorial Button"},
    {"offer1", "Offer 1"},
    {"offer2", "Offer 2"},
    // the settings panel
    {"reset", "Buttons/Reset"},
    {"close", "Header/Close"},
    {"privacy", "Buttons/Privacy"},
    {"mute", "Header/Mute"},
    {"music", "Music/Switch"},
    {"sfx", "Sound/Switch"},
    {"vibration", "Vibration/Switch"},
    {"controls", "Card/Controls"},
    // the controls page (each action's row is "bind-" and the action's word)
    {"restore", "Controls Page/Restore Defaults"},
    {"controls-close", "Controls Page/Back"},
};
// The modal alert's one button is drawn by the event system, not an object.
constexpr const char* kAlertWord = "ok";
constexpr const char* kBindPrefix = "bind-";

const char* ObjectForWord(const std::string& word) {
    for (const ButtonWord& row : kButtonWords)
        if (word == row.word) return row.object;
    return nullptr;
}

bool TakesPointers(const engine::GameObject& object) {
    engine::EventSystem* events = engine::EventSystem::Find();
    return events != nullptr && events->IsPressable(object);
}

bool TakesPointers(const engine::Button& button) {
    return TakesPointers(button.gameObject());
}

// "Parent/Object" or "Object".
bool Matches(const engine::GameObject& object, std::string_view path) {
    size_t slash = path.rfind('/');
    if (object.name != path.substr(slash == std::string_view::npos ? 0 : slash + 1)) return false;
    if (slash == std::string_view::npos) return true;
    const engine::Transform* parent = object.transform().parent();
    return parent != nullptr && parent->gameObject().name == path.substr(0, slash);
}

// A pressable control (a button or a switch) on screen now, by its script word or object name.
engine::GameObject* FindControl(const std::string& word) {
    std::string path = word;
    if (const char* object = ObjectForWord(word)) {
        path = object;
    } else if (word.rfind(kBindPrefix, 0) == 0) {
        path =
            "Controls Page/" + ControlsPage::RowName(word.substr(std::string(kBindPrefix).size()));
    }
    engine::World* world = engine::World::TryCurrent();
    if (world == nullptr) return nullptr;
    for (engine::RectTransform* rect : world->FindObjectsOfType<engine::RectTransform>())
        if (Matches(rect->gameObject(), path) && TakesPointers(rect->gameObject()))
            return &rect->gameObject();
    return nullptr;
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
    if (ObjectForWord(word) != nullptr || word == kAlertWord) return true;
    return word.rfind(kBindPrefix, 0) == 0 &&
           KeyBindings::Find(word.substr(std::string(kBindPrefix).size())) != nullptr;
}

bool InputDriver::IsKnownKey(const std::string& name) {
    return KeyShortcut::KeyFromName(name) != engine::KeyCode::None;
}

bool InputDriver::IsKnownDirection(const std::string& word) {
    return Direction(word).magnitude() > 0.0f;
}

Vector2 InputDriver::Direction(const std::string& word) {
    if (word == "forward") return {0, 1};
    if (word == "back") return {0, -1};
    if (word == "left") return {-1, 0};
    if (word == "right") return {1, 0};
    return {};
}

bool InputDriver::IsKnownTarget(const std::string& word) {
    return IsTakeable(word) || word == "visitor" || word == "counter" || word == "queue" ||
           word == kShopkeeper || word == kHead || ShopTargets::IsKnown(word);
}

bool InputDriver::IsTakeable(const std::string& word) {
    static const char* const kCounterItems[] = {
        "StampGreen",   "StampRed", "Scanner", "XRayTablet",  "BreathAnalyzer", "TemperatureGun",
        "Taser",        "Pistol",   "Hammer",  "BaseballBat", "BoxingGlove",    "WaterGun",
        "FlameThrower", "Bomb",     "Spray",   "JetPack"};
    for (const char* item : kCounterItems)
        if (word == item) return true;
    return word == kLoose;
}

bool InputDriver::IsTarget(const Grabbable& item, const std::string& word) {
    if (word == kLoose) return dynamic_cast<const DummyWearable*>(&item) != nullptr;
    return item.gameObject().name == word;
}

std::optional<Vector3> InputDriver::ResolveTarget(const std::string& target) {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr) return std::nullopt;
    if (target == "visitor") {
        Visitor* visitor = game->currentVisitor.get();
        if (visitor == nullptr || !visitor->gameObject().activeInHierarchy()) return std::nullopt;
        return visitor->transform().position() + Vector3(0, kVisitorChest, 0);
    }
    if (target == kHead) {
        Visitor* visitor = game->currentVisitor.get();
        OutfitSystem* body = visitor != nullptr ? visitor->outfitSystem.get() : nullptr;
        const engine::Transform* head =
            body != nullptr ? body->ReachBone(OutfitType::Hat) : nullptr;
        if (head == nullptr || !visitor->gameObject().activeInHierarchy()) return std::nullopt;
        return AimPoint(*head);
    }
    if (target == kLoose) return NearestLooseItem();
    if (target == "queue" && game->waitPos)
        return game->waitPos->position() + Vector3(0, kVisitorChest, 0);
    if (target == "counter" && !game->table.empty() && game->table.front())
        return game->table.front()->position();
    if (target == kShopkeeper) {
        Shopkeeper* man = engine::World::Current().FindObjectOfType<Shopkeeper>();
        if (man == nullptr) return std::nullopt;
        return man->transform().position() + Vector3(0, kShopkeeperChest, 0);
    }
    if (ShopTargets::IsKnown(target)) return ShopTargets::Resolve(target);
    for (Grabbable* item : engine::World::Current().FindObjectsOfType<Grabbable>())
        if (item->gameObject().name == target) return AimPoint(item->transform());
    return std::nullopt;
}

// The nearest to the eyes of those lying about. Not one on display on a shop rack: it hangs
// from the rack, out of the aim's way (only its buy button takes it), and one at the back of the
// doorkeeper's walk can be nearer than the counter's far end.
std::optional<Vector3> InputDriver::NearestLooseItem() {
    GameManager* game = GameManager::instance.get();
    PlayerInteraction* hands = game != nullptr ? game->playerInteraction.get() : nullptr;
    if (hands == nullptr || !hands->playerCamera) return std::nullopt;
    Vector3 eyes = hands->playerCamera->position();
    std::optional<Vector3> nearest;
    for (DummyWearable* loose : engine::World::Current().FindObjectsOfType<DummyWearable>()) {
        Vector3 at = AimPoint(loose->transform());
        bool lyingAbout = loose->transform().parent() == nullptr;  // not in a hand, nor on a rack
        if (lyingAbout &&
            (!nearest || Vector3::Distance(eyes, at) < Vector3::Distance(eyes, *nearest)))
            nearest = at;
    }
    return nearest;
}

// A counter item's pivot is at its foot, on the counter's surface, where an aim a hair low
// meets the counter instead; a bone's is at its joint, at the edge of its collider.
Vector3 InputDriver::AimPoint(const engine::Transform& object) {
    const engine::GameObject& owner = object.gameObject();
    if (auto* sphere = owner.GetComponent<engine::SphereCollider>())
        return object.TransformPoint(sphere->center());
    if (auto* capsule = owner.GetComponent<engine::CapsuleCollider>())
        return object.TransformPoint(capsule->center());
    if (auto* box = owner.GetComponent<engine::BoxCollider>())
        return object.TransformPoint(box->center());
    return object.position();
}

bool InputDriver::CanPress(const std::string& button) const {
    if (button == kAlertWord) return engine::EventSystem::current().activeAlert() != nullptr;
    return FindControl(button) != nullptr;
}

bool InputDriver::Press(const std::string& word) {
    if (word == kAlertWord) return PressAlert();
    engine::GameObject* control = FindControl(word);
    if (control == nullptr) return false;
    Tap(*control);
    return true;
}

bool InputDriver::Press(engine::Button& button) {
    if (!TakesPointers(button)) return false;
    Tap(button.gameObject());
    return true;
}

void InputDriver::Tap(const engine::GameObject& control) {
    engine::EventSystem::current().Tap(engine::EventSystem::PressPoint(control), kButtonFinger);
}

bool InputDriver::PressAlert() {
    engine::EventSystem& events = engine::EventSystem::current();
    engine::AlertDialog* alert = events.activeAlert();
    if (alert == nullptr) return false;
    events.Tap(alert->buttonRect().center(), kButtonFinger);
    return true;
}

void InputDriver::PressKey(const std::string& name) {
    engine::Log::Info("Input: key {}", name);
    keyDown_ = KeyShortcut::KeyFromName(name);
    engine::Input::SetKey(keyDown_, true);
}

bool InputDriver::Move(const std::string& direction, float seconds) {
    return Move(Direction(direction), seconds);
}

bool InputDriver::Move(Vector2 direction, float seconds) {
    engine::Joystick* stick = engine::World::Current().FindObjectOfType<engine::Joystick>();
    auto* rect = stick != nullptr ? stick->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr) return false;
    engine::Rect box = rect->canvasRect();
    Vector2 centre = box.center();
    if (direction.magnitude() > 1.0f) direction = direction.normalized();
    Vector2 pushed = centre + direction * (box.width * 0.5f);
    engine::EventSystem& events = engine::EventSystem::current();
    ReleaseStick();
    stickAt_ = canvas->CanvasToScreenPoint(centre);
    events.PointerDown(stickAt_, kStickFinger);
    stickAt_ = canvas->CanvasToScreenPoint(pushed);
    events.PointerMove(stickAt_, kStickFinger);
    stickUntil_ = engine::Time::time() + seconds;
    return true;
}

void InputDriver::ReleaseStick() {
    if (stickUntil_ < 0.0f) return;
    engine::EventSystem::current().PointerUp(stickAt_, kStickFinger);
    stickUntil_ = -1.0f;
}

bool InputDriver::moving() const {
    return stickUntil_ >= 0.0f;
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

// Down at the floor behind the player, away from the counter: a throw along the counter could
// knock other items off it or leave the thrown one lying in front of them.
Vector3 InputDriver::AsidePoint(const engine::Transform& camera) {
    Vector3 away = camera.right() - camera.forward();
    away.y = 0;
    return camera.position() + away.normalized() * kThrowAsideReach +
           Vector3(0, -kThrowAsideDrop, 0);
}

void InputDriver::Update() {
    // A scripted key is down for one frame, then up, as a quick keystroke.
    if (keyDown_ != engine::KeyCode::None && !engine::Input::GetKeyDown(keyDown_)) {
        engine::Input::SetKey(keyDown_, false);
        keyDown_ = engine::KeyCode::None;
    }
    if (moving() && engine::Time::time() >= stickUntil_) ReleaseStick();
    // A frame of no length (the first) says nothing of the rate.
    if (float frame = engine::Time::unscaledDeltaTime(); frame > 0.0f)
        recentFrames_[frameCount_++ % recentFrames_.size()] = frame;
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
    bool wasAimed = aimed_;
    aimed_ = std::fabs(yawError) < kAimTolerance && std::fabs(pitchError) < kAimTolerance;
    if (aimed_ && !wasAimed) LogSight();
    if (aimed_) {
        LiftFinger();
        return;
    }
    float gain = SteadyGain();
    auto pixels = [gain](float degrees) {
        return engine::Mathf::Clamp(degrees * gain / kLookSensitivity, -kMaxPixelsPerFrame,
                                    kMaxPixelsPerFrame);
    };
    // Dragging up looks up: a downward turn is a downward drag.
    Drag({pixels(yawError), -pixels(pitchError)});
}

// The look pad turns the view by the drag's speed times the length of the frame that reads it,
// a frame after the drag: at uneven frame times (a busy machine) the same drag turns more or less
// than meant, and the full gain swung the view around its target for many seconds. The gain is
// scaled by the shortest recent frame over the longest, so a steady rate (a headless run) keeps
// all of it.
float InputDriver::SteadyGain() const {
    size_t seen = std::min(frameCount_, recentFrames_.size());
    if (seen == 0) return kGain;
    auto [shortest, longest] =
        std::minmax_element(recentFrames_.begin(), recentFrames_.begin() + seen);
    return kGain * (*shortest / *longest);  // exactly kGain when the frames are equal
}

// What the hands' aim ray meets now, as the buttons will act on it: for scripts and their logs.
void InputDriver::LogSight() const {
    GameManager* game = GameManager::instance.get();
    PlayerInteraction* hands = game != nullptr ? game->playerInteraction.get() : nullptr;
    if (hands == nullptr || !hands->playerCamera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(hands->playerCamera->position(), hands->playerCamera->forward(),
                                  hit, hands->grabRange, hands->interactionLayers)) {
        engine::Log::Info("Input: aimed, nothing within reach");
        return;
    }
    engine::Log::Info("Input: aimed at {} ({:.2f} m)", hit.transform->gameObject().name,
                      hit.distance);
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
