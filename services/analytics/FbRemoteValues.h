#pragma once

#include "engine/core/Behaviour.h"
#include "services/analytics/FirebaseRemoteData.h"

// The remote values with their built-in defaults.
struct FbRemoteDefaults {
    bool interNoReviveAd = true;
    bool interLoseVipClientAd = false;
    bool interPlayButtonAd = false;
    int timerAdDelay = 60;  // seconds of the ad break; 0 or less switches it off
    int delayBtwAds = 5;    // seconds between interstitials
    bool loadingMredAd = false;
    bool removeAdsPopUp = false;
    bool immersiveBoard = true;
};

// The remotely switched game decisions. The values are static: they outlive the component and
// other code reads them as FbRemoteValues::<field>. They change only through the handlers, which
// the scene binds to remote entries.
class FbRemoteValues : public engine::Behaviour {
public:
    static inline FbRemoteDefaults values;

    static inline bool& interNoReviveAd = values.interNoReviveAd;
    static inline bool& interLoseVipClientAd = values.interLoseVipClientAd;
    static inline bool& interPlayButtonAd = values.interPlayButtonAd;
    static inline int& timerAdDelay = values.timerAdDelay;
    static inline int& delayBtwAds = values.delayBtwAds;
    static inline bool& loadingMredAd = values.loadingMredAd;
    static inline bool& removeAdsPopUp = values.removeAdsPopUp;
    static inline bool& immersiveBoard = values.immersiveBoard;

    void ImmersiveBoard(FirebaseRemoteData& entry);
    void RemoveAdPopUp(FirebaseRemoteData& entry);
    void LoadingMrecAd(FirebaseRemoteData& entry);
    void InterNoReviveAd(FirebaseRemoteData& entry);
    void InterLoseVipClientAd(FirebaseRemoteData& entry);
    void InterPlayButtonAd(FirebaseRemoteData& entry);
    void TimerAdDelay(FirebaseRemoteData& entry);
    void DelayBtwAds(FirebaseRemoteData& entry);

    // Back to the built-in defaults, as at program start.
    static void ResetToDefaults() { values = {}; }
};
