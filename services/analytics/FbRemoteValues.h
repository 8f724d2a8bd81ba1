#pragma once

#include "engine/core/Behaviour.h"
#include "services/ads/AdRemoteValues.h"
#include "services/analytics/FirebaseRemoteData.h"

// The remote flags only the game reads, with their built-in defaults.
struct FbRemoteFlags {
    bool interNoReviveAd = true;
    bool interLoseVipClientAd = false;
    bool interPlayButtonAd = false;
    bool loadingMredAd = false;
    bool removeAdsPopUp = false;
    bool immersiveBoard = true;
};

// The remotely switched game decisions. The values are static: they outlive the component and
// other code reads them as FbRemoteValues::<field>. They change only through the handlers, which
// the scene binds to remote entries. The two ad timings are the ad layer's own remote values,
// so game and ad code read one number.
class FbRemoteValues : public engine::Behaviour {
public:
    static inline FbRemoteFlags flags;

    static inline bool& interNoReviveAd = flags.interNoReviveAd;
    static inline bool& interLoseVipClientAd = flags.interLoseVipClientAd;
    static inline bool& interPlayButtonAd = flags.interPlayButtonAd;
    // Seconds of the ad break; 0 or less switches it off.
    static inline int& timerAdDelay = AdRemoteValues::timerAdDelay;
    // Seconds between interstitials.
    static inline int& delayBtwAds = AdRemoteValues::delayBtwAds;
    static inline bool& loadingMredAd = flags.loadingMredAd;
    static inline bool& removeAdsPopUp = flags.removeAdsPopUp;
    static inline bool& immersiveBoard = flags.immersiveBoard;

    void ImmersiveBoard(FirebaseRemoteData& entry);
    void RemoveAdPopUp(FirebaseRemoteData& entry);
    void LoadingMrecAd(FirebaseRemoteData& entry);
    void InterNoReviveAd(FirebaseRemoteData& entry);
    void InterLoseVipClientAd(FirebaseRemoteData& entry);
    void InterPlayButtonAd(FirebaseRemoteData& entry);
    void TimerAdDelay(FirebaseRemoteData& entry);
    void DelayBtwAds(FirebaseRemoteData& entry);

    // Every remote value, these and the ad layer's (KorvuRemoteConfig's too), back to its
    // built-in default, as at program start.
    static void ResetToDefaults() {
        flags = {};
        AdRemoteValues::RestoreDefaults();
    }
};
