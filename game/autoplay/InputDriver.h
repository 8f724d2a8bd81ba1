#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class Grabbable;

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

// Plays the game the way a finger does: presses on-screen buttons with pointer events on their
// centres and turns the view by dragging on the look pad until the camera points at a target.
// The built-in player and the input script both drive the game through it.
class InputDriver : public engine::Behaviour {
public:
    static constexpr float kAimTolerance = 1.0f;  // degrees
    // Where what is in hand is thrown out of the way: this far back and down from the eyes, in
    // metres; within the look's 45 degrees down.
    static constexpr float kThrowAsideReach = 1.2f;
    static constexpr float kThrowAsideDrop = 0.9f;

    // The control named by a short word ("grab", "use", "play", "reset", "music", "ok", ...) or
    // by its object name; false when no such control is on screen now.
    bool Press(const std::string& button);
    bool Press(engine::Button& button);
    // A keystroke: down now, up on the next frame.
    void PressKey(const std::string& name);
    // Holds the on-screen stick pushed all the way "forward", "back", "left" or "right" for
    // `seconds`; false when there is no stick on screen.
    bool Move(const std::string& direction, float seconds);
    // The same in any direction: x right, y forward, pushed as far as its length (at most 1).
    bool Move(engine::Vector2 direction, float seconds);
    bool moving() const;
    // Whether a button of that name is on screen and takes pointers.
    bool CanPress(const std::string& button) const;
    // Keeps turning towards `target` (a world point, or a named object / "visitor" resolved each
    // frame) until told otherwise.
    void LookAt(engine::Vector3 point);
    bool LookAt(const std::string& target);
    void StopLooking();
    // A spot out of the way to throw what is in hand at, seen from `camera` as it points now;
    // fix it for the throw, since the view turns towards it.
    static engine::Vector3 AsidePoint(const engine::Transform& camera);
    // The view points at the current look target within kAimTolerance.
    bool aimed() const { return aimed_; }

    static bool IsKnownButton(const std::string& word);
    static bool IsKnownKey(const std::string& name);
    static bool IsKnownDirection(const std::string& word);
    static bool IsKnownTarget(const std::string& word);
    // The targets a hand can take: an item on the counter by name, or "loose" clothing.
    static bool IsTakeable(const std::string& word);
    // Whether `item` is what the takeable target `word` names.
    static bool IsTarget(const Grabbable& item, const std::string& word);
    // The world point a look target names now, if it exists.
    static std::optional<engine::Vector3> ResolveTarget(const std::string& target);
    // The loose clothing item nearest to the player's eyes, if there is one.
    static std::optional<engine::Vector3> NearestLooseItem();
    // The middle of the object's collider, where the aim ray surely meets it (its pivot when it
    // has none).
    static engine::Vector3 AimPoint(const engine::Transform& object);

    void Update() override;

private:
    // Fingers of their own, so that pressing and walking do not end a turn of the look pad.
    static constexpr int kButtonFinger = 1;
    static constexpr int kStickFinger = 2;

    static engine::Vector2 Direction(const std::string& word);
    void Tap(const engine::GameObject& control);
    bool PressAlert();
    void ReleaseStick();
    void Steer();
    float SteadyGain() const;
    void LogSight() const;
    void Drag(engine::Vector2 pixels);
    void LiftFinger();

    std::optional<engine::Vector3> point_;
    std::string named_;
    bool aimed_ = false;
    bool dragging_ = false;
    engine::Vector2 dragAt_;
    engine::Vector2 dragStart_;
    engine::KeyCode keyDown_ = engine::KeyCode::None;
    engine::Vector2 stickAt_;
    float stickUntil_ = -1.0f;
    std::array<float, 8> recentFrames_{};
    size_t frameCount_ = 0;
};
