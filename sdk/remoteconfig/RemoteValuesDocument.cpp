/*
 * Turns JSON text into a flat list of keys and text values. Parse checks size, depth, syntax and
 * top-level type in that order, then ValueText converts each value.
 */
#include "sdk/remoteconfig/RemoteValuesDocument.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace sdk {

namespace {

std::string ValueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    // An indent of -1 gives compact output, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool RemoteValuesDocument::Parse(std::string_view text, ConfigValueMap& values,
                                 std::string& error) {
    values.clear();
    if (text.size() > kMaxBytes) {
        error = fmt::format("the document is larger than {} bytes", kMaxBytes);
        return false;
    }
    bool tooDeep = false;
    auto limitDepth = [&](int depth, nlohmann::ordered_json::parse_event_t,
                          nlohmann::ordered_json&) {
        // The flag stays set once a level is too deep, so everything after it is dropped as well.
        // It also tells this case apart from a syntax error, which is why it is tested before
        // is_discarded.
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns exceptions off, so malformed text yields a discarded value.
    nlohmann::ordered_json document =
        nlohmann::ordered_json::parse(text.begin(), text.end(), limitDepth, false);
    if (tooDeep) {
        error = fmt::format("the document is nested deeper than {} levels", kMaxDepth);
        return false;
    }
    if (document.is_discarded()) {
        error = "the document is not valid JSON";
        return false;
    }
    if (!document.is_object()) {
        error = "the document is not a JSON object of keys to values";
        return false;
    }
    for (const auto& [key, value] : document.items())
        values.emplace_back(key, ConfigValue(ValueText(value), ValueSource::Remote));
    return true;
}

}  // namespace sdk
