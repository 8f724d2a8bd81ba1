// The device-tier rule document arrives as a remote value: any text must either read as rules
// that the writer reproduces exactly, or be refused with a reason.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/ads/DeviceSettingsJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<DeviceSettings> rules = DeviceSettingsJson::Parse(text, error);
    if (!rules) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::string written = DeviceSettingsJson::Write(*rules);
    std::optional<DeviceSettings> again = DeviceSettingsJson::Parse(written, error);
    if (!again || !(*again == *rules) || DeviceSettingsJson::Write(*again) != written)
        __builtin_trap();
    return 0;
}
