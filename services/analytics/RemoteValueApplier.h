#pragma once

#include <vector>

#include "sdk/remoteconfig/ConfigValue.h"
#include "services/analytics/FirebaseRemoteData.h"

// Hands fetched values to the remote entries: every key, in the map's order, goes to every
// entry whose name contains it (case-sensitive), converted by the entry's type, and the entry's
// `onFetched` is raised. A conversion that fails throws (SdkError) and stops the walk; what was
// applied before stays.
class RemoteValueApplier {
public:
    static void Apply(std::vector<FirebaseRemoteData>& entries, const sdk::ConfigValueMap& values);
    static void ApplyValue(FirebaseRemoteData& entry, const sdk::ConfigValue& value);
    // Toward zero, saturating at the limits of a 32-bit integer.
    static int TruncateToInt(double value);
};
