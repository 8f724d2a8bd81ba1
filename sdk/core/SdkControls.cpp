/*
 * Keeps one process-wide table of named text settings, created on first use and searched by name
 * from the front. A name has to be declared before a set or a read of it has any effect, and
 * values stay text that is parsed at each numeric or boolean read. New declarations, sets and
 * resets raise a shared counter, which tells readers when to parse again.
 */
#include "sdk/core/SdkControls.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace sdk {

namespace {

std::vector<SdkControls::Control>& Controls() {
    static std::vector<SdkControls::Control> controls;
    return controls;
}

unsigned& VersionCounter() {
    static unsigned version = 0;
    return version;
}

// The pointer reaches into the vector, so a later Declare that makes it grow can leave the pointer
// dangling; use it at once and do not keep it.
SdkControls::Control* Find(const std::string& name) {
    auto& controls = Controls();
    auto it = std::find_if(controls.begin(), controls.end(),
                           [&](const auto& c) { return c.name == name; });
    return it == controls.end() ? nullptr : &*it;
}

// The whole text must be used up: "0.5" parses, while "0.5s", " 0.5", "+0.5" and empty text fail,
// since from_chars skips neither white space nor a plus sign.
bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

}  // namespace

void SdkControls::Declare(const std::string& name, const std::string& defaultValue,
                          const std::string& help) {
    if (Find(name) != nullptr) return;
    Controls().push_back({name, defaultValue, help, defaultValue});
    ++VersionCounter();
}

bool SdkControls::Assign(const std::string& assignment, std::string& error) {
    size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
        error = fmt::format("--sdk needs NAME.SETTING=VALUE, not '{}'", assignment);
        return false;
    }
    // Splitting at the first '=' lets the value hold more of them: "a.b=x=y" sets a.b to "x=y".
    std::string name = assignment.substr(0, equals);
    if (!Set(name, assignment.substr(equals + 1))) {
        error = fmt::format("--sdk: unknown control '{}' (docs/sdk-controls.md lists them)", name);
        return false;
    }
    return true;
}

bool SdkControls::Set(const std::string& name, const std::string& value) {
    Control* control = Find(name);
    if (control == nullptr) return false;
    control->value = value;
    ++VersionCounter();
    return true;
}

std::string SdkControls::Get(const std::string& name) {
    Control* control = Find(name);
    return control ? control->value : std::string{};
}

double SdkControls::GetNumber(const std::string& name) {
    Control* control = Find(name);
    if (control == nullptr) return 0.0;
    double value = 0.0;
    if (ParseNumber(control->value, value)) return value;
    // Text such as "5x" has already left 5 in `value`, so the success of this second parse
    // decides, not what `value` holds.
    return ParseNumber(control->defaultValue, value) ? value : 0.0;
}

bool SdkControls::GetBool(const std::string& name) {
    std::string value = Get(name);
    return value == "1" || value == "true" || value == "yes" || value == "on";
}

const std::vector<SdkControls::Control>& SdkControls::All() {
    return Controls();
}

void SdkControls::ResetToDefaults() {
    for (auto& control : Controls())
        control.value = control.defaultValue;
    ++VersionCounter();
}

unsigned SdkControls::Version() {
    return VersionCounter();
}

}  // namespace sdk
