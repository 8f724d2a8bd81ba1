/*
 * One table serves both directions, so a cue and its name cannot drift apart; each lookup takes
 * the first matching row.
 */
#include "game/session/TutorialCue.h"

namespace {

struct CueName {
    TutorialCue cue;
    std::string_view name;
};

constexpr CueName kNames[] = {
    {TutorialCue::PulledOffHat, "pulledOffHat"}, {TutorialCue::Sold, "sold"},
    {TutorialCue::GrabbedTool, "grabbedTool"},   {TutorialCue::UsedTool, "usedTool"},
    {TutorialCue::GrabbedStamp, "grabbedStamp"}, {TutorialCue::Threw, "threw"},
    {TutorialCue::Stamped, "stamped"},
};

}  // namespace

std::string_view TutorialCueName(TutorialCue cue) {
    for (const CueName& row : kNames)
        if (row.cue == cue) return row.name;
    // Reached only by a cue that has no row.
    return "";
}

std::optional<TutorialCue> TutorialCueNamed(std::string_view name) {
    // The match is exact, including case: "sold" is found, "Sold" is not.
    for (const CueName& row : kNames)
        if (row.name == name) return row.cue;
    return std::nullopt;
}
