#pragma once

#include <algorithm>
#include <string>

#include "sdk/core/SdkControls.h"

namespace sdk::ads {

// A control read as a share, 0..1.
inline double ShareControl(const std::string& name) {
    return std::clamp(SdkControls::GetNumber(name), 0.0, 1.0);
}

// A control read as a non-negative number of seconds.
inline float SecondsControl(const std::string& name) {
    return static_cast<float>(std::max(0.0, SdkControls::GetNumber(name)));
}

}  // namespace sdk::ads
