#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sdk/adnetwork/BannerView.h"

// A full-width adaptive banner of the second ad network at the top of the screen, made and
// loaded on request. Its operations are bound in the scene.
class AdmobManager : public engine::Behaviour {
public:
    static inline engine::Ref<AdmobManager> instance;

    bool testMode = false;
    // Read from config/ads.json when the manager is created.
    std::string adUnitId_Banner;
    std::shared_ptr<sdk::adnetwork::BannerView> bannerView;
    bool hasBanner = true;

    void Awake() override;
    void OnDestroy() override;

    void InitilizedAdmob();
    void InitilizedAds();
    void Initialize_Banner();
    void LoadAd();
    void ShowBanner();
    void HideBanner();
    void DestroyBannerView();

private:
    void CreateBannerView();
};
