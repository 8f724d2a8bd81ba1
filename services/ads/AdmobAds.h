#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "sdk/adnetwork/BannerView.h"

// A collapsible banner of the second ad network at the bottom of the screen, in place of the
// mediation banner: while it loads the mediation banner is hidden; when the loaded banner is not
// collapsible, fails to load, or its expanded content is closed, it goes and the mediation
// banner ("Banner") comes back.
class AdmobAds : public engine::Behaviour {
public:
    bool testAds = true;
    // The network's test unit for collapsible banners; the real one is ConfiguredAdUnitId().
    std::string adUnitId = TestCollapsibleAdUnitId();
    std::shared_ptr<sdk::adnetwork::BannerView> bannerView;

    static inline bool isBannerShowing = false;
    static inline bool isBannerAdClicked = false;
    // The gate of RequestBanner; it opens on the first return to the game from the background.
    static inline bool isBannerCalledFirstTime = false;

    // config/ads.json: the live collapsible unit, and the network's published test units.
    static std::string ConfiguredAdUnitId();
    static std::string TestCollapsibleAdUnitId();
    static std::string TestBannerAdUnitId();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void RequestBanner();
    void LoadAd();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

private:
    void CreateBannerView();
    void OnLoaded();
    void BringBackMediationBanner();
};
