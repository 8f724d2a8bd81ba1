/*
 * Gives the ad board typed access to its text controls, declaring them on first use and bounding
 * the paid value before it is converted.
 */
#include "sdk/nativeads/NativeAdsControls.h"

#include <algorithm>

#include "sdk/ads/ControlValues.h"
#include "sdk/core/SdkControls.h"

namespace sdk::nativeads {

namespace {

// The static's initialiser runs once, so later calls cost next to nothing. Each getter calls this
// first, because an undeclared control reads as empty text or 0 instead of its default.
void EnsureDeclared() {
    static const bool declared = (DeclareControls(), true);
    (void)declared;
}

}  // namespace

void DeclareControls() {
    SdkControls::Declare("ads.native.fill", "1", "share of in-world board fetches that fill, 0..1");
    SdkControls::Declare("ads.native.latency", "0.5",
                         "real seconds before an in-world board fetch is answered");
    SdkControls::Declare("ads.native.value_micros", "2500",
                         "paid value of one board impression in micro-units");
    SdkControls::Declare("ads.native.currency", "USD", "currency code of board paid values");
}

double NativeAdsControls::Fill() {
    EnsureDeclared();
    return ads::ShareControl("ads.native.fill");
}

float NativeAdsControls::Latency() {
    EnsureDeclared();
    return ads::SecondsControl("ads.native.latency");
}

int64_t NativeAdsControls::ValueMicros() {
    EnsureDeclared();
    // The bounds keep large values within int64_t for the cast, which cuts off fractions: "2500.9"
    // gives 2500, "-5" gives 0 and "1e15" gives 1e12.
    return static_cast<int64_t>(
        std::clamp(SdkControls::GetNumber("ads.native.value_micros"), 0.0, 1.0e12));
}

std::string NativeAdsControls::Currency() {
    EnsureDeclared();
    return SdkControls::Get("ads.native.currency");
}

}  // namespace sdk::nativeads
