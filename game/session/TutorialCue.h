#pragma once

#include <optional>
#include <string_view>

// What the player did that a tutorial step may wait for. Items raise their cues with
// GameManager::RaiseTutorialCue; the step data names the cues a step waits for. A new item's
// cue adds one value here and one row to the names.
enum class TutorialCue {
    PulledOffHat,
    Sold,
    GrabbedTool,
    UsedTool,
    GrabbedStamp,
    Threw,
    Stamped,
};

// The name the tutorial data uses ("grabbedStamp"), and back; nullopt for an unknown name.
std::string_view TutorialCueName(TutorialCue cue);
std::optional<TutorialCue> TutorialCueNamed(std::string_view name);
