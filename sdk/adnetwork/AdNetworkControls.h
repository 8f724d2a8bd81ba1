#pragma once

#include <cstdint>
#include <string>

namespace sdk::adnetwork {

// Declares the "ads.network2.*" controls of the second network's stand-in
// (docs/sdk-controls-ads.md); the stand-in also calls it on first use.
void DeclareControls();

class AdNetworkControls {
public:
    static double Fill();
    static float LoadLatency();
    static float InitLatency();
    static bool NeverInitialises();
    static double Collapsible();
    static bool OpensExpandedContent();
    static float ExpandedSeconds();
    static double Click();
    static int64_t ValueMicros();
    static std::string Currency();
};

}  // namespace sdk::adnetwork
