#pragma once

#include <functional>
#include <string>

class InputDriver;
class PlayerInteraction;

// What the built-in player's moves act through: the view, the hands, a spaced button press, and
// a throw of whatever is in hand to somewhere out of the way.
struct PlayerMoves {
    using Press = std::function<bool(const std::string&)>;

    InputDriver& driver;
    PlayerInteraction& hands;
    Press press;
    std::function<void()> throwAside;
};
