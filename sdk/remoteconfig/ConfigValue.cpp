/*
 * Converts remote text to numbers and booleans, ignoring surrounding white space and throwing an
 * error that quotes the untouched text when it does not fit.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "sdk/analytics/SdkError.h"

namespace sdk {

namespace {

std::string_view Trimmed(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

double ConfigValue::DoubleValue() const {
    std::string_view text = Trimmed(text_);
    // from_chars refuses a leading plus, so it is removed here: " +7.9 " is trimmed to "+7.9" and
    // read as 7.9.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The end check rejects "7.9s", and the finite check rejects "inf" and "nan", which from_chars
    // itself accepts. Empty text throws too.
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(value))
        throw SdkError("Remote value '" + text_ + "' is not a number");
    return value;
}

bool ConfigValue::BooleanValue() const {
    // " Yes " becomes "yes" and reads as true; empty text matches neither list and throws.
    std::string word = Lowered(Trimmed(text_));
    if (word == "true" || word == "1" || word == "yes" || word == "on") return true;
    if (word == "false" || word == "0" || word == "no" || word == "off") return false;
    throw SdkError("Remote value '" + text_ + "' is not a boolean");
}

}  // namespace sdk
