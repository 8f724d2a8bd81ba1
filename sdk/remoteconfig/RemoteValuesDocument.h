#pragma once

#include <string>
#include <string_view>

#include "sdk/remoteconfig/ConfigValue.h"

namespace sdk {

// The source the stand-in fetches from: one JSON object of keys to values. A string is taken
// as it is, a number or boolean as its JSON text, an object or array (a JSON-valued entry) as
// its compact JSON text, null as empty text.
class RemoteValuesDocument {
public:
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 64;

    // False with a one-line reason for anything but such an object (or one too large or too
    // deeply nested); `values` is then left empty. A key given twice keeps its first place and
    // its last value.
    static bool Parse(std::string_view text, ConfigValueMap& values, std::string& error);
};

}  // namespace sdk
