#pragma once

#include <string>

namespace sdk::ads {

// The formats the mediation service serves.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };

const char* AdFormatLabel(AdFormat format);

// Error codes of load and display failures.
enum class ErrorCode {
    Unspecified = -1,
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    SdkNotInitialized = -2000,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
};

// "NoFill", "NetworkTimeout", ...: the names service code logs.
const char* ErrorCodeName(ErrorCode code);
// The code of a name; Unspecified for an unknown name.
ErrorCode ErrorCodeFromName(const std::string& name);

struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
};

// What the service tells about one ad: who served it and what it paid.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0;  // US dollars for this impression
    std::string revenuePrecision;
};

struct Reward {
    std::string label;
    int amount = 0;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};

// Where a banner or a medium rectangle is anchored on the screen.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};
using BannerPosition = AdViewPosition;

}  // namespace sdk::ads
