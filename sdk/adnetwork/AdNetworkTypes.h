#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace sdk::adnetwork {

struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;

    static AdSize Banner() { return {320, 50}; }
    // The anchored adaptive size for a width in screen units (FullWidth: the screen's width).
    static AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdRequest {
    std::map<std::string, std::string> extras;
};

// A paid impression: `value` in micro-units of `currencyCode`.
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

struct LoadAdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

struct ResponseInfo {
    std::string responseId;
    std::string adapterName;
    std::string ToString() const;
};

struct InitializationStatus {
    bool ready = false;
};

}  // namespace sdk::adnetwork
