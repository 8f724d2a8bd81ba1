/*
 * Trims the country service's reply for comparison and makes outside text fit for one log line.
 * Neither step alters the caller's text.
 */
#include "services/net/CountryAnswer.h"

namespace CountryCheck {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string CountryAnswer::Code(std::string_view answer) {
    // The emptiness test comes first, so a reply of nothing but white space ends as an empty code.
    while (!answer.empty() && IsSpace(answer.front()))
        answer.remove_prefix(1);
    while (!answer.empty() && IsSpace(answer.back()))
        answer.remove_suffix(1);
    return std::string(answer);
}

std::string CountryAnswer::LogSafe(std::string_view text) {
    constexpr size_t kMaxLength = 64;
    std::string safe;
    for (char c : text.substr(0, kMaxLength)) {
        // Plain char may be signed; the cast keeps bytes from 0x80 up from turning negative.
        auto byte = static_cast<unsigned char>(c);
        safe += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    // A 70-byte text gives 64 characters followed by the dots.
    if (text.size() > kMaxLength) safe += "...";
    return safe;
}

}  // namespace CountryCheck
