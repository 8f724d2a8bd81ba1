/*
 * Holds one value per axis name; setting it again replaces the earlier value.
 */
#include "engine/anim/ScriptedAxes.h"

namespace engine {

void ScriptedAxes::Set(std::string_view name, float value) {
    values_[std::string(name)] = value;
}

float ScriptedAxes::GetAxis(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
}

}  // namespace engine
