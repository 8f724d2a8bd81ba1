#pragma once

#include <string_view>

namespace engine {

// The parameters and layers the procedural controllers read, by the names game code sets.
struct HandParameter {
    static constexpr std::string_view Grab = "Grab";    // bool: fingers round a held item
    static constexpr std::string_view Punch = "Punch";  // bool: a fist, the punch stance
    static constexpr std::string_view Throw = "Throw";  // trigger
    static constexpr std::string_view Scan = "Scan";    // trigger
};

struct BodyParameter {
    static constexpr std::string_view Burn = "Burn";
    static constexpr std::string_view Electrocute = "Electrocute";
    static constexpr std::string_view Punch = "Punch";  // trigger
    static constexpr std::string_view PunchDirection = "PunchDirection";
    static constexpr int PunchingLayer = 1;  // fists up; the visitor sets its weight
};

}  // namespace engine
