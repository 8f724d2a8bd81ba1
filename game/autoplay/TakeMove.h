#pragma once

#include <optional>
#include <string>

#include "engine/core/Vector3.h"

class InputDriver;
class PlayerInteraction;

// Takes an item into the hand the way a person would: turns to it and presses grab; what the
// aim meets in front of it (a taller prop it lies behind) comes into the hand first and is
// thrown aside. A script's `take` waits on it.
class TakeMove {
public:
    // Between two presses, so that the hand has the item before the next one.
    static constexpr float kPressSpacing = 0.5f;

    // `target` is one of InputDriver::IsTakeable.
    explicit TakeMove(std::string target = {}) : target_(std::move(target)) {}

    // One frame of it; true once the item is in hand.
    bool Step(InputDriver& driver, PlayerInteraction& hands);

private:
    void ThrowAside(InputDriver& driver, PlayerInteraction& hands);
    bool PressSpaced(InputDriver& driver, const char* button);

    std::string target_;
    std::optional<engine::Vector3> aside_;
    float lastPress_ = -10.0f;
};
