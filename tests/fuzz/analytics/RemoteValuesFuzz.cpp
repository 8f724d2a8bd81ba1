// Remote values from the configured source: the document parser, the value conversions, and the
// walk that hands values to the remote entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/SdkError.h"
#include "sdk/remoteconfig/RemoteValuesDocument.h"
#include "services/analytics/RemoteValueApplier.h"

namespace {

// Gives the walk one or more entries of each type listed here. Names and types are paired by index
// and the loop runs over the names, so both arrays must keep the same length.
std::vector<FirebaseRemoteData> Entries() {
    std::vector<FirebaseRemoteData> entries;
    const char* names[] = {"timerAdDelay", "delayBtwAds", "immersiveBoard", "Device_Settings",
                           "greeting"};
    DataType types[] = {DataType::NUMBER, DataType::NUMBER, DataType::BOOLEAN, DataType::JSON,
                        DataType::STRING};
    for (size_t i = 0; i < std::size(names); ++i) {
        FirebaseRemoteData entry;
        entry.name = names[i];
        entry.type = types[i];
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    sdk::ConfigValueMap values;
    std::string error;
    if (!sdk::RemoteValuesDocument::Parse(text, values, error)) {
        // A refused document must give a reason and leave the map empty, so no half-read values
        // get through.
        if (error.empty() || !values.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [key, value] : values) {
        // Text that is no number or boolean may be refused with SdkError. Other exceptions are not
        // caught, so they end the run as a failure.
        try {
            value.DoubleValue();
        } catch (const sdk::SdkError&) {
        }
        try {
            value.BooleanValue();
        } catch (const sdk::SdkError&) {
        }
    }
    std::vector<FirebaseRemoteData> entries = Entries();
    // The entries are built afresh for each input, so no value carries over from an earlier one.
    try {
        RemoteValueApplier::Apply(entries, values);
    } catch (const sdk::SdkError&) {
    }
    return 0;
}
