#pragma once

class FbRemoteValues;
class KorvuAnalysisManager;
class KorvuRemoteConfig;

// The remote entries the game reads: one per remote value, named after the field it sets
// ("timerAdDelay", "delayBtwAds", "interNoReviveAd", "interLoseVipClientAd",
// "interPlayButtonAd", "loadingMredAd", "removeAdsPopUp", "immersiveBoard", "Use_AppOpen_Ad"),
// holding the field's built-in default and bound to its handler. A remote key applies to every
// entry whose name contains it, so the remote side uses these names (or parts of them).
class GameRemoteEntries {
public:
    static void AddTo(KorvuAnalysisManager& manager, FbRemoteValues& values,
                      KorvuRemoteConfig& appOpen);
};
