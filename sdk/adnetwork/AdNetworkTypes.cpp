/*
 * Works out adaptive banner sizes and formats load errors and responses as text for logs.
 */
#include "sdk/adnetwork/AdNetworkTypes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"

namespace sdk::adnetwork {

AdSize AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    int resolved = width == FullWidth ? engine::Platform::screen().width() : width;
    resolved = std::max(resolved, 1);
    // Height keeps the 320 by 50 proportion within 50 to 90: width 400 gives 62.5, rounded to 63,
    // and width 728 gives 114, cut to 90.
    int height = std::clamp(static_cast<int>(std::lround(resolved * 50.0 / 320.0)), 50, 90);
    return {resolved, height};
}

std::string LoadAdError::ToString() const {
    return fmt::format("Code: {}, Message: {}", code, message);
}

std::string ResponseInfo::ToString() const {
    return fmt::format("{{ ResponseId: {}, Adapter: {} }}", responseId, adapterName);
}

}  // namespace sdk::adnetwork
