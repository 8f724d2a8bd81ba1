/*
 * Matches fetched keys to entries by substring, converts each value to the entry's type and then
 * tells the entry's listeners. The entries are changed in place, so a value stays in its default
 * field until another matching key overwrites it.
 */
#include "services/analytics/RemoteValueApplier.h"

#include <cmath>
#include <limits>

void RemoteValueApplier::Apply(std::vector<FirebaseRemoteData>& entries,
                               const sdk::ConfigValueMap& values) {
    for (const auto& [key, value] : values) {
        // An empty key is contained in every name; it names no entry.
        if (key.empty()) continue;
        for (FirebaseRemoteData& entry : entries) {
            // The key is searched for inside the name, not the reverse: key "ads" reaches an entry
            // named "my_ads_json". One key may therefore feed several entries, and the last
            // matching key wins.
            if (entry.name.find(key) == std::string::npos) continue;
            ApplyValue(entry, value);
            // Raised after the conversion, so listeners read the new value from the entry.
            entry.onFetched.Invoke(entry);
        }
    }
}

void RemoteValueApplier::ApplyValue(FirebaseRemoteData& entry, const sdk::ConfigValue& value) {
    switch (entry.type) {
        case DataType::NUMBER:
            entry.DefaultValue_Number = TruncateToInt(value.DoubleValue());
            break;
        case DataType::STRING:
            entry.DefaultValue_String = value.StringValue();
            break;
        case DataType::BOOLEAN:
            entry.DefaultValue_Boolean = value.BooleanValue();
            break;
        case DataType::JSON:
            entry.DefaultValue_Json = value.StringValue();
            break;
    }
}

int RemoteValueApplier::TruncateToInt(double value) {
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // Limits are handled before the cast because converting an out-of-range double to int is
    // undefined. 3e9 gives 2147483647, while -2.9 passes through and gives -2.
    if (value <= kLowest) return std::numeric_limits<int>::min();
    if (value >= kHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(value));
}
