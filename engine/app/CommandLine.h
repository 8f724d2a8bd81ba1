#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// A small option parser: "--name" flags and "--name VALUE" options, each declared before
// parsing, so that an unknown or malformed option is an error the program can report.
class CommandLine {
public:
    void AddFlag(const std::string& name, const std::string& help);
    void AddValue(const std::string& name, const std::string& metavar, const std::string& help,
                  bool repeatable = false);

    // False with `error` set to a one-line message on an unknown option, a missing value or a
    // single-use option given twice.
    bool Parse(const std::vector<std::string>& arguments, std::string& error);

    bool Has(const std::string& name) const;
    std::string Value(const std::string& name, const std::string& fallback = {}) const;
    std::vector<std::string> Values(const std::string& name) const;
    std::string Usage(const std::string& program) const;

private:
    struct Spec {
        std::string name;
        std::string metavar;  // empty for flags
        std::string help;
        bool repeatable = false;
    };
    const Spec* Find(const std::string& name) const;

    std::vector<Spec> specs_;
    std::map<std::string, std::vector<std::string>> given_;
};

}  // namespace engine
