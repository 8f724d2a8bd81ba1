#pragma once

#include <cstdint>
#include <string>

namespace sdk::nativeads {

// Declares the "ads.native.*" controls of the in-world native ad stand-in
// (docs/sdk-controls-ads.md); the stand-in also calls it on first use.
void DeclareControls();

class NativeAdsControls {
public:
    static double Fill();
    static float Latency();
    static int64_t ValueMicros();
    static std::string Currency();
};

}  // namespace sdk::nativeads
