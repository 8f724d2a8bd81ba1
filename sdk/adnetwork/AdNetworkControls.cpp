/*
 * Supplies the simulated second ad network with its tunable settings, read from the shared
 * SdkControls table on each call, so a changed setting affects the next read. The getters reach
 * the table through a guard that declares the keys and their defaults first, either directly or
 * inside one of the small typed helpers. Shares and seconds use the conversions that the first
 * network's settings use too, so both networks interpret those values alike.
 */
#include "sdk/adnetwork/AdNetworkControls.h"

#include <algorithm>

#include "sdk/ads/ControlValues.h"
#include "sdk/core/SdkControls.h"

namespace sdk::adnetwork {

namespace {

// The function-local static runs the declarations on the first call only, and the comma expression
// gives the void call a value to initialise it with. A reader that skips this guard could ask for
// a key before it has a default.
void EnsureDeclared() {
    static const bool declared = (DeclareControls(), true);
    (void)declared;
}

double Number(const char* name) {
    EnsureDeclared();
    return SdkControls::GetNumber(name);
}

double Share(const char* name) {
    EnsureDeclared();
    return ads::ShareControl(name);
}

float Seconds(const char* name) {
    EnsureDeclared();
    return ads::SecondsControl(name);
}

}  // namespace

// With these defaults a load fills after half a second and comes back collapsible, but expanded
// content stays shut and clicks do not happen.
void DeclareControls() {
    SdkControls::Declare("ads.network2.fill", "1",
                         "share of the second network's banner loads that fill, 0..1");
    SdkControls::Declare("ads.network2.latency", "0.5",
                         "real seconds before a banner load of the second network is answered");
    SdkControls::Declare("ads.network2.init_latency", "0.25",
                         "real seconds before the second network reports initialisation");
    SdkControls::Declare("ads.network2.no_init", "0",
                         "1: the second network never reports that it has initialised");
    SdkControls::Declare("ads.network2.collapsible", "1",
                         "share of filled banner loads that come back collapsible, 0..1");
    SdkControls::Declare("ads.network2.expand", "0",
                         "1: a collapsible banner opens its expanded full-screen content on load");
    SdkControls::Declare("ads.network2.expanded_seconds", "3",
                         "seconds until the simulated viewer closes expanded content");
    SdkControls::Declare("ads.network2.click", "0", "share of banner impressions clicked, 0..1");
    SdkControls::Declare("ads.network2.value_micros", "2500",
                         "paid value of one banner impression in micro-units");
    SdkControls::Declare("ads.network2.currency", "USD", "currency code of paid values");
}

double AdNetworkControls::Fill() {
    return Share("ads.network2.fill");
}

float AdNetworkControls::LoadLatency() {
    return Seconds("ads.network2.latency");
}

float AdNetworkControls::InitLatency() {
    return Seconds("ads.network2.init_latency");
}

bool AdNetworkControls::NeverInitialises() {
    EnsureDeclared();
    return SdkControls::GetBool("ads.network2.no_init");
}

double AdNetworkControls::Collapsible() {
    return Share("ads.network2.collapsible");
}

bool AdNetworkControls::OpensExpandedContent() {
    EnsureDeclared();
    return SdkControls::GetBool("ads.network2.expand");
}

float AdNetworkControls::ExpandedSeconds() {
    return Seconds("ads.network2.expanded_seconds");
}

double AdNetworkControls::Click() {
    return Share("ads.network2.click");
}

int64_t AdNetworkControls::ValueMicros() {
    // The clamp comes before the cast because converting a double outside the integer's range is
    // undefined. A setting of -5 gives 0, while 2500 passes unchanged.
    return static_cast<int64_t>(std::clamp(Number("ads.network2.value_micros"), 0.0, 1.0e12));
}

std::string AdNetworkControls::Currency() {
    EnsureDeclared();
    return SdkControls::Get("ads.network2.currency");
}

}  // namespace sdk::adnetwork
