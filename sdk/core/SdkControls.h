#pragma once

#include <string>
#include <vector>

namespace sdk {

// The knobs of the SDK stand-ins (fill rate, latency, failure modes, …), named
// "<sdk>.<setting>". Each stand-in declares its controls with defaults before the command line
// is read; `--sdk NAME=VALUE` then sets them, and tests set them directly.
class SdkControls {
public:
    struct Control {
        std::string name;
        std::string defaultValue;
        std::string help;
        std::string value;
    };

    // Declaring a control twice keeps the first declaration.
    static void Declare(const std::string& name, const std::string& defaultValue,
                        const std::string& help);
    // "ads.fill=0"; false with a one-line error for an unknown name or a missing '='.
    static bool Assign(const std::string& assignment, std::string& error);
    static bool Set(const std::string& name, const std::string& value);

    static std::string Get(const std::string& name);
    // The value as a number or boolean; the default when it does not parse ("1", "true", "yes" are
    // true).
    static double GetNumber(const std::string& name);
    static bool GetBool(const std::string& name);

    static const std::vector<Control>& All();
    static void ResetToDefaults();
    // Changes whenever a value may have changed, for readers that keep a parsed copy.
    static unsigned Version();
};

}  // namespace sdk
