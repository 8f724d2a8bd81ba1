/*
 * Keeps a set of named operations callable while each of them does nothing, so their order does
 * not matter and no state changes. The working behaviour comes from the singleton base: the first
 * instance to wake persists across scene changes, a later one destroys its own object, and
 * Instance() creates a holder object when it finds none.
 */
#pragma once

#include <string>

#include "services/ads/GenericSingletonClass.h"

// The older analytics facade, kept for scenes that still bind its operations: every operation
// accepts its arguments and sends nothing; the events of the game go through FBAnalytics.
class AnalyticsManager : public GenericSingletonClass<AnalyticsManager> {
public:
    bool TimeSpentAnalytics = true;

    // Parameters are unnamed because the empty bodies read none of them. The names and signatures
    // still matter: changing one breaks whatever binds to it.
    void MoreGamesQuit() {}
    void MoreGamesCancel() {}
    void MoreGamesMore() {}
    void PrivacyPolicyConsentYes() {}
    void PrivacyPolicyConsentNo() {}
    void PrivacyPolicyDocumentReading() {}
    void HouseAdsNameEvent(const std::string&) {}
    void HouseAds_SpecificGameEvent_Click(const std::string&, const std::string&) {}
    void otherads(const std::string&) {}
    void adsServed(const std::string&) {}
    void currentVersion() {}
    void GameStartStatus() {}
    void InternetConnection(bool) {}
    void characterUnlock(int) {}
    void characterDeath(int, int) {}
    void miniEvents(const std::string&, const std::string&) {}
    void userTimeSpent() {}
    void rewarded_watch(const std::string&, const std::string&, int) {}
    void LevelStatus(const std::string&, int) {}
    void rateus() {}
    void moregames() {}
    void AdsLoadStatus(const std::string&) {}
    void InHouseLoadStatus(const std::string&) {}
    void languageSelect(const std::string&) {}
    void inAppPurchaseAnalytics(const std::string&, const std::string&) {}
    void AutoFire(const std::string&, const std::string&) {}
    void MatchesWon() {}
    void MatchesLoss() {}
    void NeverAskAgainForRemoveAds() {}
    void crossPromotionAnalysis(const std::string&) {}
};
