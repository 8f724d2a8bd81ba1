/*
 * Builds the list of remote entries that connects fetched keys to the game's static fields. Each
 * entry gets a name, a type, a starting value and a handler on the component passed in. AddTo
 * appends without looking for existing names, so a second call on one manager would double the
 * entries.
 */
#include "services/analytics/GameRemoteEntries.h"

#include <string>

#include "services/analytics/FbRemoteValues.h"
#include "services/analytics/KorvuAnalysisManager.h"
#include "services/analytics/KorvuRemoteConfig.h"

namespace {

// Target is deduced from both the object and the member pointer, so a handler can only be paired
// with its own class.
template <class Target>
FirebaseRemoteData& AddEntry(KorvuAnalysisManager& manager, const char* name, DataType type,
                             Target& target, void (Target::*handler)(FirebaseRemoteData&)) {
    FirebaseRemoteData entry;
    entry.name = name;
    entry.type = type;
    // The entry can outlive the component, so the lambda holds a Ref and does nothing once the
    // target is gone.
    engine::Ref<Target> bound(target);
    entry.onFetched.Add([bound, handler](FirebaseRemoteData& fetched) {
        if (bound) (bound.get()->*handler)(fetched);
    });
    manager.remote_Data.push_back(std::move(entry));
    // Refers to the element inside the list. Use it before adding another entry, as growth may
    // move the elements.
    return manager.remote_Data.back();
}

void AddFlag(KorvuAnalysisManager& manager, const char* name, bool value, FbRemoteValues& values,
             void (FbRemoteValues::*handler)(FirebaseRemoteData&)) {
    // The default is written through the returned reference, after the entry has joined the list.
    AddEntry(manager, name, DataType::BOOLEAN, values, handler).DefaultValue_Boolean = value;
}

void AddSeconds(KorvuAnalysisManager& manager, const char* name, int value, FbRemoteValues& values,
                void (FbRemoteValues::*handler)(FirebaseRemoteData&)) {
    AddEntry(manager, name, DataType::NUMBER, values, handler).DefaultValue_Number = value;
}

}  // namespace

void GameRemoteEntries::AddTo(KorvuAnalysisManager& manager, FbRemoteValues& values,
                              KorvuRemoteConfig& appOpen) {
    // Each entry starts from the field's current value: its default at scene build.
    using V = FbRemoteValues;
    AddSeconds(manager, "timerAdDelay", V::timerAdDelay, values, &V::TimerAdDelay);
    AddSeconds(manager, "delayBtwAds", V::delayBtwAds, values, &V::DelayBtwAds);
    // Names that share a part can be set together: a remote key "inter" is contained in this name
    // and in the next two.
    AddFlag(manager, "interNoReviveAd", V::interNoReviveAd, values, &V::InterNoReviveAd);
    AddFlag(manager, "interLoseVipClientAd", V::interLoseVipClientAd, values,
            &V::InterLoseVipClientAd);
    AddFlag(manager, "interPlayButtonAd", V::interPlayButtonAd, values, &V::InterPlayButtonAd);
    AddFlag(manager, "loadingMredAd", V::loadingMredAd, values, &V::LoadingMrecAd);
    AddFlag(manager, "removeAdsPopUp", V::removeAdsPopUp, values, &V::RemoveAdPopUp);
    AddFlag(manager, "immersiveBoard", V::immersiveBoard, values, &V::ImmersiveBoard);
    // Bound to appOpen and not to values, so it calls AddEntry directly; AddFlag accepts only
    // FbRemoteValues handlers.
    AddEntry(manager, "Use_AppOpen_Ad", DataType::BOOLEAN, appOpen,
             &KorvuRemoteConfig::Fetch_Use_AppOpen_Ad_Value)
        .DefaultValue_Boolean = KorvuRemoteConfig::Use_AppOpen_Ad;
}
