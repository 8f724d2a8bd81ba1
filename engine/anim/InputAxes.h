#pragma once

#include <string_view>

namespace engine {

// Named input axes as the first-person controller reads them when the on-screen controls are
// off: "Horizontal" and "Vertical" in [-1, 1], "Mouse X" and "Mouse Y" as this frame's pointer
// movement. KeyboardMouseAxes reads the engine's Input, which the windowed runner feeds;
// ScriptedAxes holds values set by hand, for tests and replays.
class InputAxes {
public:
    virtual ~InputAxes() = default;
    virtual float GetAxis(std::string_view name) const = 0;
};

}  // namespace engine
