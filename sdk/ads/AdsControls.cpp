/*
 * Supplies the mediation simulation with its settings, read from the shared SdkControls table on
 * each call. Every getter first makes sure that the keys and their defaults are declared, then
 * reads its key and converts or limits the value. Some settings depend on more than one source: a
 * format's fill share can fall back to the general one, and the viewer mode can follow how the
 * application runs.
 */
#include "sdk/ads/AdsControls.h"

#include <algorithm>
#include <string>

#include "engine/app/Application.h"
#include "sdk/ads/ControlValues.h"
#include "sdk/core/SdkControls.h"

namespace sdk::ads {

namespace {

// Declaration and lookup both take their key from here, which keeps the two in step. A new format
// needs a case here and an entry in the declaration loop.
const char* FormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "ads.interstitial.fill";
        case AdFormat::Rewarded:
            return "ads.rewarded.fill";
        case AdFormat::AppOpen:
            return "ads.appopen.fill";
        case AdFormat::Banner:
            return "ads.banner.fill";
        case AdFormat::MRec:
            return "ads.mrec.fill";
    }
    return "ads.fill";
}

// The static's initialiser runs once, on the first getter call; later calls pass straight through.
void EnsureDeclared() {
    static const bool declared = (DeclareControls(), true);
    (void)declared;
}

}  // namespace

void DeclareControls() {
    SdkControls::Declare("ads.fill", "1", "share of ad load requests that fill, 0..1");
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen,
                            AdFormat::Banner, AdFormat::MRec}) {
        // The empty default marks the format as having no share of its own, which Fill tests for.
        SdkControls::Declare(FormatKey(format), "",
                             "fill share of this format alone; empty: ads.fill");
    }
    SdkControls::Declare("ads.latency", "0.5", "real seconds before a load request is answered");
    SdkControls::Declare("ads.init_latency", "0.25",
                         "real seconds before initialisation is reported");
    SdkControls::Declare("ads.no_init", "0", "1: the SDK never reports that it has initialised");
    SdkControls::Declare("ads.silent", "0", "1: load requests are never answered");
    SdkControls::Declare("ads.load_error", "NoFill",
                         "error code of unfilled loads: NoFill, NetworkError, NetworkTimeout, "
                         "NoNetwork, AdLoadFailed");
    SdkControls::Declare("ads.display_fail", "0",
                         "share of full-screen shows that fail to display, 0..1");
    SdkControls::Declare("ads.watch", "5",
                         "seconds a full-screen ad runs before it can be "
                         "closed as watched");
    SdkControls::Declare("ads.close_early", "0",
                         "share of full-screen ads the simulated viewer closes halfway, 0..1");
    SdkControls::Declare("ads.viewer", "",
                         "auto: a simulated viewer closes full-screen ads; player: a person "
                         "closes them; empty: player in a window, auto headless");
    SdkControls::Declare("ads.revenue", "0.002", "revenue of one impression in US dollars");
    SdkControls::Declare("ads.refresh", "30",
                         "seconds between refreshes of a visible banner or MRec; 0: never");
    SdkControls::Declare("ads.network", "HouseAds", "network name reported with each ad");
    SdkControls::Declare("ads.pause_app", "1",
                         "1: a full-screen ad sends the program to the background while shown");
    SdkControls::Declare("ads.seed", "1", "seed of the stand-in's own dice (fill, failures)");
}

double AdsControls::Fill(AdFormat format) {
    EnsureDeclared();
    const char* key = FormatKey(format);
    // Only an empty text falls back. With ads.fill at 0.5 and the banner key empty, banners use
    // 0.5; a banner key of "0" is not empty, so it overrides the general share.
    return ShareControl(SdkControls::Get(key).empty() ? "ads.fill" : key);
}

float AdsControls::LoadLatency() {
    EnsureDeclared();
    return SecondsControl("ads.latency");
}

float AdsControls::InitLatency() {
    EnsureDeclared();
    return SecondsControl("ads.init_latency");
}

bool AdsControls::NeverInitialises() {
    EnsureDeclared();
    return SdkControls::GetBool("ads.no_init");
}

bool AdsControls::NeverAnswersLoads() {
    EnsureDeclared();
    return SdkControls::GetBool("ads.silent");
}

ErrorCode AdsControls::LoadError() {
    EnsureDeclared();
    ErrorCode code = ErrorCodeFromName(SdkControls::Get("ads.load_error"));
    // A misspelt name therefore still yields a usable failure code, NoFill, rather than
    // Unspecified.
    return code == ErrorCode::Unspecified ? ErrorCode::NoFill : code;
}

double AdsControls::DisplayFailure() {
    EnsureDeclared();
    return ShareControl("ads.display_fail");
}

float AdsControls::WatchSeconds() {
    EnsureDeclared();
    return SecondsControl("ads.watch");
}

double AdsControls::CloseEarly() {
    EnsureDeclared();
    return ShareControl("ads.close_early");
}

bool AdsControls::PlayerViewer() {
    EnsureDeclared();
    std::string viewer = SdkControls::Get("ads.viewer");
    // An explicit choice wins over the way the program runs, so a headless run can still be set to
    // wait for a player.
    if (viewer == "player") return true;
    if (viewer == "auto") return false;
    engine::Application* application = engine::Application::Current();
    // The empty default and any unrecognised text end up here. Without a running application the
    // answer is false, which selects the simulated viewer.
    return application != nullptr && !application->options().headless;
}

double AdsControls::Revenue() {
    EnsureDeclared();
    // Negative settings become 0, so an impression cannot report a loss.
    return std::max(0.0, SdkControls::GetNumber("ads.revenue"));
}

float AdsControls::RefreshSeconds() {
    EnsureDeclared();
    return SecondsControl("ads.refresh");
}

std::string AdsControls::NetworkName() {
    EnsureDeclared();
    return SdkControls::Get("ads.network");
}

bool AdsControls::PausesApplication() {
    EnsureDeclared();
    return SdkControls::GetBool("ads.pause_app");
}

unsigned AdsControls::Seed() {
    EnsureDeclared();
    // The upper limit lies below the largest 32-bit unsigned value, 4294967295, so the cast stays
    // in range and the second network can add 2 without wrapping. Fractions are cut off: 1.9 gives
    // seed 1.
    return static_cast<unsigned>(std::clamp(SdkControls::GetNumber("ads.seed"), 0.0, 4.0e9));
}

}  // namespace sdk::ads
