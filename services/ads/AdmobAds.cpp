/*
 * Swaps the mediation banner for a collapsible one and back. A request gets through only after the
 * first return from the background; it hides the mediation banner, creates the view if there is
 * none and loads it. The view's callbacks decide the rest: a collapsible banner stays, while a
 * non-collapsible one, a failed load or closed full-screen content destroys the view and asks for
 * the mediation banner again. The gate and the showing flag are static, so they outlast a single
 * component.
 */
#include "services/ads/AdmobAds.h"

#include "engine/core/Log.h"
#include "sdk/adnetwork/MobileAds.h"
#include "sdk/core/SdkConfig.h"
#include "services/ads/AdReports.h"
#include "services/ads/AdsManager.h"
#include "services/ads/Placement.h"

using sdk::adnetwork::AdValue;
using sdk::adnetwork::LoadAdError;

std::string AdmobAds::ConfiguredAdUnitId() {
    return sdk::SdkConfig::String("ads", "/network2/collapsibleBannerUnit");
}

std::string AdmobAds::TestCollapsibleAdUnitId() {
    return sdk::SdkConfig::String("ads", "/network2/testCollapsibleBannerUnit");
}

std::string AdmobAds::TestBannerAdUnitId() {
    return sdk::SdkConfig::String("ads", "/network2/testBannerUnit");
}

void AdmobAds::Start() {
    if (testAds) adUnitId = TestBannerAdUnitId();
    engine::Ref<AdmobAds> self(this);
    // The callback can arrive after the component is gone, hence the checked reference.
    // RequestBanner still returns at once while the gate is closed.
    sdk::adnetwork::MobileAds::Initialize([self](const sdk::adnetwork::InitializationStatus&) {
        if (self) self->RequestBanner();
    });
}

void AdmobAds::OnDestroy() {
    if (bannerView) bannerView->Destroy();
}

void AdmobAds::OnApplicationPause(bool paused) {
    if (paused) return;
    isBannerAdClicked = false;
    // Only the first resume gets past this line; later ones just clear the click flag. The gate
    // has to open before RequestBanner, which tests it.
    if (isBannerCalledFirstTime) return;
    isBannerCalledFirstTime = true;
    RequestBanner();
}

void AdmobAds::RequestBanner() {
    if (!isBannerCalledFirstTime || isBannerShowing) return;
    engine::Log::Info("Test_RequestAdmobCall");
    LoadAd();
}

void AdmobAds::LoadAd() {
    // The mediation banner goes before the result is known, so a path that ends without a
    // collapsible banner must call BringBackMediationBanner.
    if (AdsManager::instance) AdsManager::instance->HideMaxBanner();
    if (!bannerView) CreateBannerView();
    engine::Log::Info("Loading banner ad.");
    bannerView->LoadAd({});
}

void AdmobAds::CreateBannerView() {
    engine::Log::Info("Creating banner view");
    if (bannerView) {
        engine::Log::Info("Destroying banner view.");
        DestroyBanner();
    }
    bannerView = std::make_shared<sdk::adnetwork::BannerView>(
        adUnitId, sdk::adnetwork::AdSize::Banner(), sdk::adnetwork::AdPosition::Bottom);
    // Handlers are attached before LoadAd sends the request, so an early result already finds
    // them.
    engine::Ref<engine::Object> owner(this);
    bannerView->OnBannerAdLoaded.Add([this] { OnLoaded(); }, owner);
    bannerView->OnBannerAdLoadFailed.Add(
        [this](const LoadAdError& error) {
            isBannerShowing = false;
            engine::Log::Info("Banner view failed to load an ad with error : {}", error.ToString());
            DestroyBanner();
            BringBackMediationBanner();
        },
        owner);
    bannerView->OnAdPaid.Add(
        [](const AdValue& value) {
            engine::Log::Info("Banner view paid {} {}.", value.value, value.currencyCode);
            AdReports::ReportAdRevenue(value.value, value.currencyCode);
        },
        owner);
    bannerView->OnAdImpressionRecorded.Add(
        [] { engine::Log::Info("Banner view recorded an impression."); }, owner);
    bannerView->OnAdClicked.Add(
        [] {
            isBannerAdClicked = true;
            engine::Log::Info("Banner view was clicked.");
        },
        owner);
    bannerView->OnAdFullScreenContentOpened.Add(
        [] { engine::Log::Info("Banner view full screen content opened."); }, owner);
    bannerView->OnAdFullScreenContentClosed.Add(
        [this] {
            engine::Log::Info("Banner view full screen content closed.");
            DestroyBanner();
            BringBackMediationBanner();
        },
        owner);
}

void AdmobAds::OnLoaded() {
    engine::Log::Info("Banner view loaded an ad with response : {}",
                      bannerView->GetResponseInfo().ToString());
    bool collapsible = bannerView->IsCollapsible();
    engine::Log::Info(collapsible ? "Banner is collapsible." : "Banner is not collapsible.");
    isBannerShowing = true;
    if (collapsible) return;
    DestroyBanner();
    BringBackMediationBanner();
}

void AdmobAds::BringBackMediationBanner() {
    if (AdsManager::instance) AdsManager::instance->ShowMaxBanner(Placement::Banner);
}

void AdmobAds::ShowBanner() {
    if (bannerView) bannerView->Show();
    if (!isBannerShowing) isBannerShowing = true;
}

void AdmobAds::HideBanner() {
    if (bannerView) bannerView->Hide();
    if (isBannerShowing) isBannerShowing = false;
}

void AdmobAds::DestroyBanner() {
    // Cleared ahead of the null check, so the flag ends false even without a view. Resetting the
    // pointer below makes the next LoadAd build a new one.
    isBannerShowing = false;
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}
