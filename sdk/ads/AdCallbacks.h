#pragma once

#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// Notifications of one full-screen format. The first argument is always the ad unit.
struct FullscreenCallbacks {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const ErrorInfo&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> displayed;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> hidden;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
    // Rewarded ads only: the viewer watched to the end; raised before `hidden`.
    engine::Event<const std::string&, const Reward&, const AdInfo&> rewardReceived;
};

// Notifications of one view format (banners, medium rectangles).
struct ViewCallbacks {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const ErrorInfo&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
};

// Every notification of the mediation service, delivered on the main thread at the start of a
// frame, never inside the call that caused it.
struct AdCallbacks {
    engine::Event<const SdkConfiguration&> initialized;
    FullscreenCallbacks interstitial;
    FullscreenCallbacks rewarded;
    FullscreenCallbacks appOpen;
    ViewCallbacks banner;
    ViewCallbacks mrec;
};

}  // namespace sdk::ads
