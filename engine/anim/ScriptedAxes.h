#pragma once

#include <map>
#include <string>

#include "engine/anim/InputAxes.h"

namespace engine {

// Axis values set by hand; unknown axes read 0.
class ScriptedAxes final : public InputAxes {
public:
    void Set(std::string_view name, float value);
    void Clear() { values_.clear(); }
    float GetAxis(std::string_view name) const override;

private:
    std::map<std::string, float, std::less<>> values_;
};

}  // namespace engine
