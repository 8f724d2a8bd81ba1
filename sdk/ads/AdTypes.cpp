/*
 * Translates ad formats and error codes to the short names used in text, and error names back to
 * codes. Both error lookups search one table, so the two directions agree.
 */
#include "sdk/ads/AdTypes.h"

#include <array>
#include <utility>

namespace sdk::ads {

namespace {

// The array's size must match its rows: with too few, the rest would hold null names, which the
// string comparison below must not meet.
constexpr std::array<std::pair<ErrorCode, const char*>, 10> kErrorNames{{
    {ErrorCode::Unspecified, "Unspecified"},
    {ErrorCode::NoFill, "NoFill"},
    {ErrorCode::NetworkError, "NetworkError"},
    {ErrorCode::NetworkTimeout, "NetworkTimeout"},
    {ErrorCode::NoNetwork, "NoNetwork"},
    {ErrorCode::SdkNotInitialized, "SdkNotInitialized"},
    {ErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {ErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
    {ErrorCode::AdLoadFailed, "AdLoadFailed"},
    {ErrorCode::AdDisplayFailed, "AdDisplayFailed"},
}};

}  // namespace

const char* AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
    }
    // Reached only by a value outside the enumeration, since each format returns above.
    return "UNKNOWN";
}

const char* ErrorCodeName(ErrorCode code) {
    for (const auto& [each, name] : kErrorNames) {
        if (each == code) return name;
    }
    return "Unspecified";
}

ErrorCode ErrorCodeFromName(const std::string& name) {
    for (const auto& [code, each] : kErrorNames) {
        if (name == each) return code;
    }
    // An unknown name and the literal "Unspecified" give the same result, so callers cannot tell
    // them apart.
    return ErrorCode::Unspecified;
}

}  // namespace sdk::ads
