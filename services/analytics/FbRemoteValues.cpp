/*
 * Copies the value held by a fetched entry into the matching static field and logs it. The
 * handlers read the entry's own value field, so that field must be written before onFetched is
 * invoked.
 */
#include "services/analytics/FbRemoteValues.h"

#include "engine/core/Log.h"

namespace {

// Reads the Boolean field without looking at the entry's type, so a handler using this must be
// bound to a BOOLEAN entry.
void StoreFlag(bool& field, const FirebaseRemoteData& entry, const char* message) {
    field = entry.DefaultValue_Boolean;
    engine::Log::Info("{}{}", message, field ? "True" : "False");
}

// Stores the number without a range check, so zero and negative values reach the field as they
// are.
void StoreSeconds(int& field, const FirebaseRemoteData& entry, const char* message) {
    field = entry.DefaultValue_Number;
    engine::Log::Info("{}{}", message, field);
}

}  // namespace

void FbRemoteValues::ImmersiveBoard(FirebaseRemoteData& entry) {
    StoreFlag(immersiveBoard, entry, "RemoteConfig_ImmersiveBoardFetched ");
}

void FbRemoteValues::RemoveAdPopUp(FirebaseRemoteData& entry) {
    StoreFlag(removeAdsPopUp, entry, "RemoteConfig_RemoveAdPopUpFetched ");
}

void FbRemoteValues::LoadingMrecAd(FirebaseRemoteData& entry) {
    StoreFlag(loadingMredAd, entry, "RemoteConfig_LoadingMrecAdFetched ");
}

void FbRemoteValues::InterNoReviveAd(FirebaseRemoteData& entry) {
    StoreFlag(interNoReviveAd, entry, "RemoteConfig_InterNoReviveAdFetched ");
}

void FbRemoteValues::InterLoseVipClientAd(FirebaseRemoteData& entry) {
    StoreFlag(interLoseVipClientAd, entry, "RemoteConfig_InterLoseVipClientAdFetched ");
}

void FbRemoteValues::InterPlayButtonAd(FirebaseRemoteData& entry) {
    StoreFlag(interPlayButtonAd, entry, "RemoteConfig_InterPlayButtonAdFetched ");
}

// The field is a reference into AdRemoteValues, so the ad layer sees the new number at once.
void FbRemoteValues::TimerAdDelay(FirebaseRemoteData& entry) {
    StoreSeconds(timerAdDelay, entry, "RemoteConfig_TimerAdDelayFetched ");
}

void FbRemoteValues::DelayBtwAds(FirebaseRemoteData& entry) {
    StoreSeconds(delayBtwAds, entry, "RemoteConfig_DelayBtwAdsFetched ");
}
