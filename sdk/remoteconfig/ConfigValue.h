#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdk {

enum class ValueSource { Static, Default, Remote };

// One remote value as the service holds it: text, read as the type the caller asks for. The
// conversions throw SdkError when the text is not of that type, as the real client does.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    // A finite decimal number ("7.9", "-3", "1e3"), surrounding white space allowed.
    double DoubleValue() const;
    // "true"/"false", "1"/"0", "yes"/"no", "on"/"off", in any case.
    bool BooleanValue() const;
    ValueSource source() const { return source_; }

    bool operator==(const ConfigValue&) const = default;

private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

// Keys and values in the order of the source document.
using ConfigValueMap = std::vector<std::pair<std::string, ConfigValue>>;

}  // namespace sdk
