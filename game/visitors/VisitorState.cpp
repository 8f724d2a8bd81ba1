/*
 * Gives each visitor state a readable name; the switch has no default, so compilers can warn when
 * a new state is left out.
 */
#include "game/visitors/VisitorState.h"

const char* VisitorStateName(VisitorState state) {
    switch (state) {
        case VisitorState::Spawning:
            return "Spawning";
        case VisitorState::Waiting:
            return "Waiting";
        case VisitorState::VipOffer:
            return "VipOffer";
        case VisitorState::Checking:
            return "Checking";
        case VisitorState::Approved:
            return "Approved";
        case VisitorState::Declined:
            return "Declined";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}
