#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
}

// Plays the game the way a finger does: presses on-screen buttons with pointer events on their
// centres and turns the view by dragging on the look pad until the camera points at a target.
// The built-in player and the input script both drive the game through it.
class InputDriver : public engine::Behaviour {
public:
    static constexpr float kAimTolerance = 1.0f;  // degrees

    // The button named by a short word ("grab", "use", "play", "accept", ...) or by its object
    // name; false when no such button is on screen now.
    bool Press(const std::string& button);
    bool Press(engine::Button& button);
    // Whether a button of that name is on screen and takes pointers.
    bool CanPress(const std::string& button) const;
    // Keeps turning towards `target` (a world point, or a named object / "visitor" resolved each
    // frame) until told otherwise.
    void LookAt(engine::Vector3 point);
    bool LookAt(const std::string& target);
    void StopLooking();
    // The view points at the current look target within kAimTolerance.
    bool aimed() const { return aimed_; }

    static bool IsKnownButton(const std::string& word);
    static bool IsKnownTarget(const std::string& word);
    // The world point a look target names now, if it exists.
    static std::optional<engine::Vector3> ResolveTarget(const std::string& target);

    void Update() override;

private:
    void Steer();
    void Drag(engine::Vector2 pixels);
    void LiftFinger();

    std::optional<engine::Vector3> point_;
    std::string named_;
    bool aimed_ = false;
    bool dragging_ = false;
    engine::Vector2 dragAt_;
    engine::Vector2 dragStart_;
};
