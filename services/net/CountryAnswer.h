#pragma once

#include <string>
#include <string_view>

namespace CountryCheck {

// The IP-to-country service's answer: the two-letter code as the whole body.
class CountryAnswer {
public:
    // The answer without surrounding white space.
    static std::string Code(std::string_view answer);
    // Exactly "RU" (case-sensitive).
    static bool IsRussia(std::string_view code) { return code == "RU"; }
    // Outside text as it may go into the log: printable ASCII only (others become '?'), at most
    // 64 characters.
    static std::string LogSafe(std::string_view text);
};

}  // namespace CountryCheck
