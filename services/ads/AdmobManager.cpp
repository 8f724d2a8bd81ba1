/*
 * Runs one adaptive banner at the top of the screen, apart from the mediation banners. Awake reads
 * the unit id, so it has to run before a view is created outside test mode. Loads go through
 * LoadAd, which creates the view on demand and reuses it afterwards; a show request without a view
 * turns into such a load. Destroying the view clears the pointer, so the next load or show starts
 * afresh.
 */
#include "services/ads/AdmobManager.h"

#include "engine/core/Log.h"
#include "sdk/adnetwork/MobileAds.h"
#include "sdk/core/SdkConfig.h"
#include "services/ads/AdmobAds.h"

using sdk::adnetwork::AdValue;
using sdk::adnetwork::LoadAdError;

void AdmobManager::Awake() {
    // The first live instance stays registered; a second one does not replace it.
    if (!instance) instance = this;
    adUnitId_Banner = sdk::SdkConfig::String("ads", "/network2/topBannerUnit");
}

void AdmobManager::OnDestroy() {
    if (bannerView) bannerView->Destroy();
}

void AdmobManager::InitilizedAdmob() {
    engine::Ref<AdmobManager> self(this);
    sdk::adnetwork::MobileAds::Initialize([self](const sdk::adnetwork::InitializationStatus&) {
        if (!self) return;
        self->LoadAd();
        engine::Log::Info("Admob Ads Initialized");
    });
}

void AdmobManager::InitilizedAds() {
    LoadAd();
}

void AdmobManager::Initialize_Banner() {
    LoadAd();
}

void AdmobManager::LoadAd() {
    // Reusing the view keeps its handlers registered once, however often LoadAd runs.
    if (!bannerView) {
        engine::Log::Info("Admob CreateBannerView");
        CreateBannerView();
    }
    engine::Log::Info("Admob _bannerView load");
    engine::Log::Info("Admob Loading banner ad.");
    bannerView->LoadAd({});
}

void AdmobManager::CreateBannerView() {
    engine::Log::Info("Admob Creating banner view");
    if (bannerView) {
        engine::Log::Info("Admob Destroying banner view.");
        DestroyBannerView();
    }
    // The width-based size follows the orientation at creation. Later loads reuse the view, so a
    // new orientation is taken up only after DestroyBannerView and another load.
    auto size = sdk::adnetwork::AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
        sdk::adnetwork::AdSize::FullWidth);
    bannerView = std::make_shared<sdk::adnetwork::BannerView>(
        testMode ? AdmobAds::TestBannerAdUnitId() : adUnitId_Banner, size,
        sdk::adnetwork::AdPosition::Top);
    engine::Ref<engine::Object> owner(this);
    bannerView->OnBannerAdLoaded.Add(
        [this] {
            engine::Log::Info("Admob Banner view loaded an ad with response : {}",
                              bannerView->GetResponseInfo().ToString());
            hasBanner = true;
        },
        owner);
    bannerView->OnBannerAdLoadFailed.Add(
        [this](const LoadAdError& error) {
            engine::Log::Info("Admob Banner view failed to load an ad with error : {}",
                              error.message);
            // A failed load keeps the view: the next LoadAd retries on it, and ShowBanner calls
            // Show on it instead of loading.
            hasBanner = false;
        },
        owner);
    bannerView->OnAdPaid.Add(
        [](const AdValue& value) {
            engine::Log::Info("Admob Banner view paid {} {}.", value.value, value.currencyCode);
            engine::Log::Info("Admob ad_impression--Banner");
        },
        owner);
    bannerView->OnAdImpressionRecorded.Add(
        [] { engine::Log::Info("Admob Banner view recorded an impression."); }, owner);
    bannerView->OnAdClicked.Add([] { engine::Log::Info("Admob Banner view was clicked."); }, owner);
    bannerView->OnAdFullScreenContentOpened.Add(
        [] { engine::Log::Info("Admob Banner view full screen content opened."); }, owner);
    bannerView->OnAdFullScreenContentClosed.Add(
        [] { engine::Log::Info("Admob Banner view full screen content closed."); }, owner);
}

void AdmobManager::ShowBanner() {
    engine::Log::Info("Admob Show Banner");
    if (bannerView) {
        engine::Log::Info("Admob Show Banner Available");
        bannerView->Show();
    } else {
        engine::Log::Info("Admob Show else Load Call");
        LoadAd();
    }
}

void AdmobManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdmobManager::DestroyBannerView() {
    if (!bannerView) return;
    bannerView->Destroy();
    // LoadAd and ShowBanner test this pointer to decide whether to create a view; left set, it
    // would lead them to a destroyed one.
    bannerView.reset();
}
