/*
 * Matches arguments against a list of declared options and keeps what was given for later lookup.
 * Options have to be declared before Parse, which fills a map from option name to its values in
 * the order given. Has, Value and Values read that map, while Usage reads only the declarations. A
 * failed Parse leaves in the map whatever it accepted before the error.
 */
#include "engine/app/CommandLine.h"

#include <fmt/format.h>

namespace engine {

void CommandLine::AddFlag(const std::string& name, const std::string& help) {
    specs_.push_back({name, {}, help, false});
}

void CommandLine::AddValue(const std::string& name, const std::string& metavar,
                           const std::string& help, bool repeatable) {
    specs_.push_back({name, metavar, help, repeatable});
}

// The pointer leads into specs_, so declaring another option can invalidate it.
const CommandLine::Spec* CommandLine::Find(const std::string& name) const {
    for (const Spec& spec : specs_) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

bool CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error) {
    given_.clear();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string name = argument, inlineValue;
        bool hasInlineValue = false;
        // Only an argument starting with "--" is split, and at its first '=': "--name=a=b" gives
        // the name "--name" and the value "a=b".
        if (size_t equals = argument.find('=');
            argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
            hasInlineValue = true;
        }
        const Spec* spec = argument.rfind("--", 0) == 0 ? Find(name) : nullptr;
        if (spec == nullptr) {
            error = argument.rfind("--", 0) == 0
                        ? fmt::format("unknown option '{}'", name)
                        : fmt::format("unexpected argument '{}'", argument);
            return false;
        }
        if (!spec->repeatable && given_.count(name) > 0) {
            error = fmt::format("option '{}' given more than once", name);
            return false;
        }
        if (spec->metavar.empty()) {
            if (hasInlineValue) {
                error = fmt::format("option '{}' takes no value", name);
                return false;
            }
            // The empty entry makes Has and the duplicate check see the flag.
            given_[name].push_back("");
            continue;
        }
        if (!hasInlineValue) {
            if (i + 1 >= arguments.size()) {
                error = fmt::format("option '{}' needs a value ({})", name, spec->metavar);
                return false;
            }
            // The next argument is taken as the value even if it starts with "--"; advancing i
            // keeps it from being parsed again as an option.
            inlineValue = arguments[++i];
        }
        given_[name].push_back(inlineValue);
    }
    return true;
}

bool CommandLine::Has(const std::string& name) const {
    return given_.count(name) > 0;
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const {
    auto it = given_.find(name);
    // The last value given wins. A flag that was given yields its stored empty string, not the
    // fallback.
    return it == given_.end() || it->second.empty() ? fallback : it->second.back();
}

std::vector<std::string> CommandLine::Values(const std::string& name) const {
    auto it = given_.find(name);
    return it == given_.end() ? std::vector<std::string>{} : it->second;
}

std::string CommandLine::Usage(const std::string& program) const {
    std::string text = fmt::format("usage: {} [options]\n", program);
    for (const Spec& spec : specs_) {
        std::string left = spec.metavar.empty() ? spec.name : spec.name + " " + spec.metavar;
        text +=
            fmt::format("  {:<28} {}{}\n", left, spec.help, spec.repeatable ? " (repeatable)" : "");
    }
    return text;
}

}  // namespace engine
