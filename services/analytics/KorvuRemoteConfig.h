#pragma once

#include "engine/core/Behaviour.h"
#include "services/analytics/FirebaseRemoteData.h"

// Holds the remote switch of app-open ads (static; the ad controller reads it when it sets up
// app-open ads and at every app-open request).
class KorvuRemoteConfig : public engine::Behaviour {
public:
    static constexpr bool kUse_AppOpen_Ad = true;
    static inline bool Use_AppOpen_Ad = kUse_AppOpen_Ad;

    void Fetch_Use_AppOpen_Ad_Value(FirebaseRemoteData& entry);

    static void ResetToDefaults() { Use_AppOpen_Ad = kUse_AppOpen_Ad; }
};
