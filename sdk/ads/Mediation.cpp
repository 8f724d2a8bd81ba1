/*
 * Simulates an ad mediation service inside the running world: dice and controls decide whether
 * loads fill, callbacks carry the answers, and HouseAdCanvas shows the ads. The public methods are
 * thin wrappers over helpers shared by the formats, all working on one MediationState. Requests
 * change that state at once and post their answers through SdkDispatch; posted tasks look their
 * unit or view up again, since it may have changed meanwhile. Full-screen ads go from load to
 * ready, showing and finish, one at a time, whereas views stay loaded and may refresh while
 * visible. Initialisation must complete before a load can fill.
 */
#include "sdk/ads/Mediation.h"

#include "engine/platform/Platform.h"

#include <fmt/format.h>

#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/ads/AdsControls.h"
#include "sdk/ads/Dice.h"
#include "sdk/ads/HouseAdCanvas.h"
#include "sdk/core/SdkDispatch.h"

namespace sdk::ads {

namespace {

// Both flags can be set together: reloading a ready unit keeps it showable while the new answer is
// pending.
struct FullscreenUnit {
    bool loading = false;
    bool ready = false;
    int serial = 0;
    AdInfo info;
};

// The service's state in the running world: a new world starts a new, uninitialised service.
class MediationState final : public engine::FrameSystem {
public:
    AdCallbacks callbacks;
    std::string sdkKey;
    bool consent = false;
    bool doNotSell = false;
    bool initialising = false;
    bool initialized = false;
    std::map<std::string, std::string> extraParameters;
    // Keyed by format as well as ad unit, so the same identifier used for two formats has two
    // independent entries.
    std::map<std::pair<AdFormat, std::string>, FullscreenUnit> fullscreen;
    std::map<std::pair<AdFormat, std::string>, AdView> views;
    // One slot for all full-screen formats, which is what keeps a rewarded ad from opening over an
    // interstitial.
    std::optional<FullscreenShowing> showing;
    int creatives = 0;
    // Seeded when the state is made, so a later change of the seed control has no effect on this
    // world. Fills, display failures and early closes draw from the same sequence; an added or
    // skipped draw shifts every outcome after it.
    Dice dice{AdsControls::Seed()};
};

// Resolved anew on each call. Posted tasks should call it again rather than capture the reference,
// because the state belongs to a world.
MediationState& State() {
    return engine::World::Current().System<MediationState>();
}

double Now() {
    return engine::World::Current().clock().unscaledTime;
}

FullscreenCallbacks& FullscreenEvents(AdFormat format) {
    AdCallbacks& callbacks = State().callbacks;
    switch (format) {
        case AdFormat::Rewarded:
            return callbacks.rewarded;
        case AdFormat::AppOpen:
            return callbacks.appOpen;
        default:
            return callbacks.interstitial;
    }
}

ViewCallbacks& ViewEvents(AdFormat format) {
    return format == AdFormat::MRec ? State().callbacks.mrec : State().callbacks.banner;
}

// Each call uses up a creative number, "house-1" first, even when the info only accompanies a
// failed show.
AdInfo MakeInfo(AdFormat format, const std::string& adUnit) {
    MediationState& state = State();
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.adFormat = AdFormatLabel(format);
    info.networkName = AdsControls::NetworkName();
    info.creativeIdentifier = fmt::format("house-{}", ++state.creatives);
    info.revenue = AdsControls::Revenue();
    info.revenuePrecision = "estimated";
    return info;
}

// Full-screen units are never erased, and std::map does not move its elements, so the pointer
// stays good while other units are added.
FullscreenUnit* FindFullscreen(AdFormat format, const std::string& adUnit) {
    auto& units = State().fullscreen;
    auto it = units.find({format, adUnit});
    return it == units.end() ? nullptr : &it->second;
}

AdView* FindMutableView(AdFormat format, const std::string& adUnit) {
    auto& views = State().views;
    auto it = views.find({format, adUnit});
    return it == views.end() ? nullptr : &it->second;
}

// [SECTION] full-screen formats

void DeliverLoad(AdFormat format, std::string adUnit, int serial, bool fills, ErrorCode error) {
    FullscreenUnit* unit = FindFullscreen(format, adUnit);
    if (unit == nullptr || unit->serial != serial) return;
    // Cleared before the callbacks run, so that a handler may ask for the next load straight away;
    // LoadFullscreen ignores requests while this is set.
    unit->loading = false;
    if (fills) {
        unit->ready = true;
        unit->info = MakeInfo(format, adUnit);
        FullscreenEvents(format).loaded.Invoke(adUnit, unit->info);
    } else {
        FullscreenEvents(format).loadFailed.Invoke(
            adUnit, {error, fmt::format("{} ad unit {}: {}", AdFormatLabel(format), adUnit,
                                        ErrorCodeName(error))});
    }
}

void LoadFullscreen(AdFormat format, const std::string& adUnit) {
    MediationState& state = State();
    if (adUnit.empty()) {
        engine::Log::Error("Ads SDK: load of a {} ad without an ad unit", AdFormatLabel(format));
        return;
    }
    // Creates the entry on the first load, as full-screen units have no separate create step.
    FullscreenUnit& unit = state.fullscreen[{format, adUnit}];
    if (unit.loading || AdsControls::NeverAnswersLoads()) return;
    int serial = ++unit.serial;
    // Before initialisation the request still gets an answer, a failure posted without the load
    // latency and without a draw from the dice.
    if (!state.initialized) {
        unit.loading = true;
        SdkDispatch::Post(0.0f, [format, adUnit, serial] {
            DeliverLoad(format, adUnit, serial, false, ErrorCode::SdkNotInitialized);
        });
        return;
    }
    // A unit that is already ready always fills again, and the short circuit then skips the draw.
    // The outcome is settled now, not on delivery, so changing the controls during the latency
    // does not alter it.
    bool fills = unit.ready || state.dice.Roll(AdsControls::Fill(format));
    unit.loading = true;
    ErrorCode error = AdsControls::LoadError();
    SdkDispatch::Post(AdsControls::LoadLatency(), [format, adUnit, serial, fills, error] {
        DeliverLoad(format, adUnit, serial, fills, error);
    });
}

bool IsFullscreenReady(AdFormat format, const std::string& adUnit) {
    FullscreenUnit* unit = FindFullscreen(format, adUnit);
    return State().initialized && unit != nullptr && unit->ready;
}

// Second half of ShowFullscreen, run as a posted task. It restarts the watch time, opens the card,
// reports the display and its revenue, and then either leaves closing to the player or schedules
// it.
void Present() {
    MediationState& state = State();
    if (!state.showing) return;
    FullscreenShowing& showing = *state.showing;
    showing.shownAt = Now();
    if (AdsControls::PausesApplication()) engine::Platform::application().EnterBackground();
    FullscreenCallbacks& events = FullscreenEvents(showing.format);
    // Copied out because `showing` refers into the state, which FinishShowing empties; the
    // callbacks and the timer below need values of their own.
    AdInfo info = showing.info;
    std::string adUnit = showing.adUnit;
    float duration = showing.duration;
    bool rewarded = showing.format == AdFormat::Rewarded;
    HouseAdCanvas::Get().OpenCard(
        {fmt::format("{} ad by {}", rewarded ? "Rewarded" : "House", info.networkName), duration,
         rewarded, [] { Mediation::CloseFullscreenAd(); }});
    events.displayed.Invoke(adUnit, info);
    events.revenuePaid.Invoke(adUnit, info);
    if (AdsControls::PlayerViewer()) return;
    // An early close happens at half the duration: a 30 s ad is closed after 15 s, which
    // CloseFullscreenAd finds too short, so a rewarded ad pays nothing.
    float watch = state.dice.Roll(AdsControls::CloseEarly()) ? duration * 0.5f : duration;
    SdkDispatch::Post(watch, [] { Mediation::CloseFullscreenAd(); });
}

void FinishShowing(bool watchedToEnd) {
    MediationState& state = State();
    if (!state.showing) return;
    // The slot is emptied before any callback runs. Showing() is then already null inside the
    // handlers, and a `hidden` handler can start another ad without being told that one is
    // showing.
    FullscreenShowing showing = std::move(*state.showing);
    state.showing.reset();
    if (HouseAdCanvas* canvas = HouseAdCanvas::Find()) canvas->CloseCard();
    FullscreenCallbacks& events = FullscreenEvents(showing.format);
    // The reward comes before `hidden`, so a game that resumes on `hidden` already knows whether
    // the player earned it.
    if (watchedToEnd && showing.format == AdFormat::Rewarded)
        events.rewardReceived.Invoke(showing.adUnit, Reward{"coins", 1}, showing.info);
    events.hidden.Invoke(showing.adUnit, showing.info);
    if (AdsControls::PausesApplication()) engine::Platform::application().LeaveBackground(true);
}

// More than a check: once the ad is ready and the screen is free, it spends the ad and rolls for a
// display failure. Unspecified means that the show may go ahead.
ErrorCode ShowFailure(AdFormat format, const std::string& adUnit) {
    MediationState& state = State();
    FullscreenUnit* unit = FindFullscreen(format, adUnit);
    if (!state.initialized || unit == nullptr || !unit->ready)
        return ErrorCode::FullscreenAdNotReady;
    // Tested before `ready` is cleared, so an ad refused because another is on screen can still be
    // shown later.
    if (state.showing) return ErrorCode::FullscreenAdAlreadyShowing;
    // Spent before the roll, so a failed display also uses up the ad and the unit must be loaded
    // again.
    unit->ready = false;
    if (state.dice.Roll(AdsControls::DisplayFailure())) return ErrorCode::AdDisplayFailed;
    return ErrorCode::Unspecified;
}

void ShowFullscreen(AdFormat format, const std::string& adUnit, const std::string& placement) {
    MediationState& state = State();
    FullscreenUnit* unit = FindFullscreen(format, adUnit);
    // Taken before ShowFailure clears `ready`. A unit that is missing or not ready gets a fresh
    // info, so that displayFailed still has one to pass on.
    AdInfo info = unit != nullptr && unit->ready ? unit->info : MakeInfo(format, adUnit);
    info.placement = placement;
    ErrorCode failure = ShowFailure(format, adUnit);
    if (failure != ErrorCode::Unspecified) {
        ErrorInfo error{
            failure, fmt::format("{} ad unit {} cannot be shown: {}", AdFormatLabel(format), adUnit,
                                 ErrorCodeName(failure))};
        SdkDispatch::Post(0.0f, [format, adUnit, error, info] {
            FullscreenEvents(format).displayFailed.Invoke(adUnit, error, info);
        });
        return;
    }
    // Claimed before Present runs, so a second show request in between fails as already showing.
    // The time given here is provisional; Present replaces it when the card opens.
    state.showing = FullscreenShowing{format, adUnit, info, Now(), AdsControls::WatchSeconds()};
    engine::Log::Info("Mediation: {} ad shown for placement '{}'", AdFormatLabel(format),
                      placement);
    SdkDispatch::Post(0.0f, Present);
}

// [SECTION] views

// A view is drawn while it is visible and has an ad.
void SyncDrawing(AdView& view) {
    bool drawn = view.visible && view.loaded;
    if (drawn && view.drawnBox == 0) {
        engine::Vector2 size = view.format == AdFormat::MRec ? engine::Vector2{300.0f, 250.0f}
                                                             : engine::Vector2{view.width, 50.0f};
        HouseAdBox box{view.position, size,
                       fmt::format("Ad: {} ({})", view.info.networkName, view.placement)};
        if (view.background) box.color = *view.background;
        view.drawnBox = HouseAdCanvas::Get().ShowBox(box);
    } else if (!drawn && view.drawnBox != 0) {
        if (HouseAdCanvas* canvas = HouseAdCanvas::Find()) canvas->HideBox(view.drawnBox);
        view.drawnBox = 0;
    }
}

// Stamps the current placement on the info first, since it may have been changed after the ad
// loaded.
void Impression(AdView& view) {
    view.info.placement = view.placement;
    AdInfo info = view.info;
    ViewEvents(view.format).revenuePaid.Invoke(view.adUnit, info);
}

// The timer acts only if the view is still visible and no newer load has begun. With a refresh of
// 30 s, a view at serial 3 that is hidden and shown again after 10 s has two timers; the first
// reloads and moves the serial to 4, so the second finds a mismatch and stops.
void ScheduleRefresh(const AdView& view) {
    float refresh = AdsControls::RefreshSeconds();
    if (refresh <= 0.0f) return;
    AdFormat format = view.format;
    std::string adUnit = view.adUnit;
    int serial = view.loadSerial;
    SdkDispatch::Post(refresh, [format, adUnit, serial] {
        AdView* current = FindMutableView(format, adUnit);
        if (current == nullptr || !current->visible || current->loadSerial != serial) return;
        format == AdFormat::MRec ? Mediation::LoadMRec(adUnit) : Mediation::LoadBanner(adUnit);
    });
}

void DeliverViewLoad(AdFormat format, std::string adUnit, int serial, bool fills, ErrorCode error) {
    AdView* view = FindMutableView(format, adUnit);
    if (view == nullptr || view->loadSerial != serial) return;
    view->loading = false;
    // A failure leaves `loaded` and the info alone, so an ad from an earlier load stays on screen.
    if (!fills) {
        ViewEvents(format).loadFailed.Invoke(
            adUnit, {error, fmt::format("{} ad unit {}: {}", AdFormatLabel(format), adUnit,
                                        ErrorCodeName(error))});
        return;
    }
    // Set before the `loaded` callback, so that a handler calling ShowView shows this ad instead
    // of requesting another.
    view->loaded = true;
    view->info = MakeInfo(format, adUnit);
    view->info.placement = view->placement;
    AdInfo info = view->info;
    // Remembered from before the callback to tell a view that was waiting on screen from one the
    // handler has just shown. ShowView already reports the impression for the latter, and counting
    // it again would pay twice.
    bool wasVisible = view->visible;
    ViewEvents(format).loaded.Invoke(adUnit, info);
    // A view the handler showed has had its impression already.
    view = FindMutableView(format, adUnit);
    // The handler may have destroyed the view, hence the second lookup.
    if (view == nullptr) return;
    SyncDrawing(*view);
    if (!wasVisible || !view->visible) return;
    Impression(*view);
    ScheduleRefresh(*view);
}

AdView* RequireView(AdFormat format, const std::string& adUnit, const char* operation) {
    AdView* view = FindMutableView(format, adUnit);
    if (view == nullptr) {
        engine::Log::Error("Ads SDK: {} of {} ad unit '{}', which was never created", operation,
                           AdFormatLabel(format), adUnit);
    }
    return view;
}

void CreateView(AdFormat format, const std::string& adUnit, AdViewPosition position) {
    if (adUnit.empty()) {
        engine::Log::Error("Ads SDK: a {} view needs an ad unit", AdFormatLabel(format));
        return;
    }
    // Creating an existing view again keeps its ad, visibility and settings and only changes the
    // position.
    AdView& view = State().views[{format, adUnit}];
    view.format = format;
    view.adUnit = adUnit;
    view.position = position;
}

void LoadView(AdFormat format, const std::string& adUnit) {
    MediationState& state = State();
    AdView* view = RequireView(format, adUnit, "load");
    if (view == nullptr || view->loading || AdsControls::NeverAnswersLoads()) return;
    view->loading = true;
    int serial = ++view->loadSerial;
    // Without initialisation the dice are not rolled. Unlike the full-screen path, the resulting
    // failure still waits for the load latency.
    bool fills = state.initialized && state.dice.Roll(AdsControls::Fill(format));
    ErrorCode error = state.initialized ? AdsControls::LoadError() : ErrorCode::SdkNotInitialized;
    SdkDispatch::Post(AdsControls::LoadLatency(), [format, adUnit, serial, fills, error] {
        DeliverViewLoad(format, adUnit, serial, fills, error);
    });
}

void ShowView(AdFormat format, const std::string& adUnit) {
    AdView* view = RequireView(format, adUnit, "show");
    // Showing a visible view again is ignored, which avoids a second impression and a second
    // refresh timer.
    if (view == nullptr || view->visible) return;
    view->visible = true;
    SyncDrawing(*view);
    if (view->loaded) {
        Impression(*view);
        ScheduleRefresh(*view);
    } else if (!view->loading) {
        // Nothing to draw yet: the view stays marked visible, and DeliverViewLoad draws it and
        // reports the impression when the ad arrives. A load already under way is simply awaited.
        LoadView(format, adUnit);
    }
}

// The ad itself is kept, so the next ShowView draws it again without a load and reports a new
// impression.
void HideView(AdFormat format, const std::string& adUnit) {
    AdView* view = RequireView(format, adUnit, "hide");
    if (view == nullptr) return;
    view->visible = false;
    SyncDrawing(*view);
}

void DestroyView(AdFormat format, const std::string& adUnit) {
    if (AdView* view = FindMutableView(format, adUnit)) {
        // The box has to go before the entry is erased, because the view holds the only id by
        // which it can be hidden. Destroying an unknown view is silently accepted.
        view->visible = false;
        SyncDrawing(*view);
    }
    State().views.erase({format, adUnit});
}

// Runs `change` before returning, and only for an existing view, so the callers' lambdas can
// capture their arguments by reference.
template <class Change>
void ChangeView(AdFormat format, const std::string& adUnit, const char* operation,
                Change&& change) {
    if (AdView* view = RequireView(format, adUnit, operation)) change(*view);
}

}  // namespace

AdCallbacks& Mediation::Callbacks() {
    return State().callbacks;
}

// [SECTION] start-up

void Mediation::SetSdkKey(const std::string& key) {
    State().sdkKey = key;
}

// Only stored and reported back: neither loads nor shows here depend on it, and the same holds for
// the do-not-sell flag.
void Mediation::SetHasUserConsent(bool consent) {
    State().consent = consent;
}

bool Mediation::HasUserConsent() {
    return State().consent;
}

void Mediation::SetDoNotSell(bool doNotSell) {
    State().doNotSell = doNotSell;
}

bool Mediation::IsDoNotSell() {
    return State().doNotSell;
}

void Mediation::InitializeSdk() {
    MediationState& state = State();
    if (state.sdkKey.empty()) {
        engine::Log::Error("Ads SDK: cannot initialise without an SDK key (config/ads.json)");
        return;
    }
    if (state.initialising || state.initialized || AdsControls::NeverInitialises()) return;
    state.initialising = true;
    SdkDispatch::Post(AdsControls::InitLatency(), [] {
        MediationState& current = State();
        // Both flags change before the callback, so a handler can start loading ads at once and
        // have them fill.
        current.initialising = false;
        current.initialized = true;
        current.callbacks.initialized.Invoke(SdkConfiguration{true, "US"});
    });
}

bool Mediation::IsInitialized() {
    return State().initialized;
}

void Mediation::SetExtraParameter(const std::string& key, const std::string& value) {
    State().extraParameters[key] = value;
}

// An unknown key gives an empty string, the same as a key that was set to one.
std::string Mediation::ExtraParameter(const std::string& key) {
    auto& parameters = State().extraParameters;
    auto it = parameters.find(key);
    return it == parameters.end() ? std::string{} : it->second;
}

void Mediation::ShowMediationDebugger() {
    MediationState& state = State();
    std::string units;
    for (const auto& [key, unit] : state.fullscreen) {
        units += fmt::format(" {} {} ({});", AdFormatLabel(key.first), key.second,
                             unit.ready     ? "ready"
                             : unit.loading ? "loading"
                                            : "empty");
    }
    for (const auto& [key, view] : state.views) {
        units += fmt::format(" {} {} ({}{});", AdFormatLabel(key.first), key.second,
                             view.loaded ? "loaded" : "empty", view.visible ? ", visible" : "");
    }
    engine::Log::Info("Ads SDK mediation debugger: {}, consent {}, do not sell {};{}",
                      state.initialized ? "initialised" : "not initialised", state.consent,
                      state.doNotSell, units.empty() ? " no ad units" : units);
}

// [SECTION] full-screen formats

void Mediation::LoadInterstitial(const std::string& adUnit) {
    LoadFullscreen(AdFormat::Interstitial, adUnit);
}

bool Mediation::IsInterstitialReady(const std::string& adUnit) {
    return IsFullscreenReady(AdFormat::Interstitial, adUnit);
}

void Mediation::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    ShowFullscreen(AdFormat::Interstitial, adUnit, placement);
}

void Mediation::LoadRewardedAd(const std::string& adUnit) {
    LoadFullscreen(AdFormat::Rewarded, adUnit);
}

bool Mediation::IsRewardedAdReady(const std::string& adUnit) {
    return IsFullscreenReady(AdFormat::Rewarded, adUnit);
}

void Mediation::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    ShowFullscreen(AdFormat::Rewarded, adUnit, placement);
}

void Mediation::LoadAppOpenAd(const std::string& adUnit) {
    LoadFullscreen(AdFormat::AppOpen, adUnit);
}

bool Mediation::IsAppOpenAdReady(const std::string& adUnit) {
    return IsFullscreenReady(AdFormat::AppOpen, adUnit);
}

void Mediation::ShowAppOpenAd(const std::string& adUnit, const std::string& placement) {
    ShowFullscreen(AdFormat::AppOpen, adUnit, placement);
}

// The pointer leads into the state and is good only until the ad finishes; copy what is needed for
// longer.
const FullscreenShowing* Mediation::Showing() {
    auto& showing = State().showing;
    return showing ? &*showing : nullptr;
}

// Used by the card's button and the simulated viewer alike. The `closing` flag makes repeated
// presses harmless, so one showing finishes once.
void Mediation::CloseFullscreenAd() {
    auto& showing = State().showing;
    if (!showing || showing->closing) return;
    showing->closing = true;
    // Judged at the moment of closing, not when the posted task runs. For a 5 s ad shown at 100,
    // closing at 103 gives 3 and counts as unwatched, while closing at 105 gives 5 and earns the
    // reward.
    bool watched = Now() - showing->shownAt >= showing->duration - 1e-6;
    SdkDispatch::Post(0.0f, [watched] { FinishShowing(watched); });
}

// [SECTION] banners

void Mediation::CreateBanner(const std::string& adUnit, BannerPosition position) {
    CreateView(AdFormat::Banner, adUnit, position);
}

void Mediation::SetBannerPlacement(const std::string& adUnit, const std::string& placement) {
    ChangeView(AdFormat::Banner, adUnit, "placement",
               [&](AdView& view) { view.placement = placement; });
}

void Mediation::SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                        const std::string& value) {
    ChangeView(AdFormat::Banner, adUnit, "extra parameter",
               [&](AdView& view) { view.extraParameters[key] = value; });
}

void Mediation::SetBannerBackgroundColor(const std::string& adUnit, engine::Color color) {
    ChangeView(AdFormat::Banner, adUnit, "background colour",
               [&](AdView& view) { view.background = color; });
}

void Mediation::SetBannerWidth(const std::string& adUnit, float width) {
    ChangeView(AdFormat::Banner, adUnit, "width", [&](AdView& view) { view.width = width; });
}

void Mediation::LoadBanner(const std::string& adUnit) {
    LoadView(AdFormat::Banner, adUnit);
}

void Mediation::ShowBanner(const std::string& adUnit) {
    ShowView(AdFormat::Banner, adUnit);
}

void Mediation::HideBanner(const std::string& adUnit) {
    HideView(AdFormat::Banner, adUnit);
}

void Mediation::DestroyBanner(const std::string& adUnit) {
    DestroyView(AdFormat::Banner, adUnit);
}

// [SECTION] medium rectangles

void Mediation::CreateMRec(const std::string& adUnit, AdViewPosition position) {
    CreateView(AdFormat::MRec, adUnit, position);
    // SyncDrawing sizes these views by format, so this only keeps the stored width in step with
    // the 300 units drawn. The lookup finds nothing if CreateView refused an empty ad unit.
    if (AdView* view = FindMutableView(AdFormat::MRec, adUnit)) view->width = 300.0f;
}

void Mediation::SetMRecPlacement(const std::string& adUnit, const std::string& placement) {
    ChangeView(AdFormat::MRec, adUnit, "placement",
               [&](AdView& view) { view.placement = placement; });
}

void Mediation::LoadMRec(const std::string& adUnit) {
    LoadView(AdFormat::MRec, adUnit);
}

void Mediation::ShowMRec(const std::string& adUnit) {
    ShowView(AdFormat::MRec, adUnit);
}

void Mediation::HideMRec(const std::string& adUnit) {
    HideView(AdFormat::MRec, adUnit);
}

void Mediation::DestroyMRec(const std::string& adUnit) {
    DestroyView(AdFormat::MRec, adUnit);
}

// [SECTION] inspection

const AdView* Mediation::FindView(AdFormat format, const std::string& adUnit) {
    // Null for a view that was not created, without the error that RequireView logs. The pointer
    // is valid until the view is destroyed.
    return FindMutableView(format, adUnit);
}

std::vector<const AdView*> Mediation::VisibleViews() {
    std::vector<const AdView*> visible;
    for (const auto& [key, view] : State().views) {
        // The same condition as in SyncDrawing, so a view that is shown but still waiting for its
        // first ad is left out.
        if (view.visible && view.loaded) visible.push_back(&view);
    }
    return visible;
}

}  // namespace sdk::ads
