/*
 * Copies the fetched boolean into the switch shared with the ad layer.
 */
#include "services/analytics/KorvuRemoteConfig.h"

void KorvuRemoteConfig::Fetch_Use_AppOpen_Ad_Value(FirebaseRemoteData& entry) {
    Use_AppOpen_Ad = entry.DefaultValue_Boolean;
}
