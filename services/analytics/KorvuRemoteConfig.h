#pragma once

#include "engine/core/Behaviour.h"
#include "services/ads/AdRemoteValues.h"
#include "services/analytics/FirebaseRemoteData.h"

// Holds the remote switch of app-open ads: the ad layer's own remote value, which the ad
// controller reads when it sets up app-open ads and at every app-open request.
class KorvuRemoteConfig : public engine::Behaviour {
public:
    static inline bool& Use_AppOpen_Ad = AdRemoteValues::Use_AppOpen_Ad;

    void Fetch_Use_AppOpen_Ad_Value(FirebaseRemoteData& entry);
};
