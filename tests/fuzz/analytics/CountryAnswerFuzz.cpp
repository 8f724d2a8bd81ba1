// The IP-to-country service's answer: trimming, the comparison, and the text that is logged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/net/CountryAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view answer(reinterpret_cast<const char*>(data), size);
    std::string code = CountryCheck::CountryAnswer::Code(answer);
    // Trimming can only shorten the answer, so a longer code means text was added.
    if (code.size() > answer.size()) __builtin_trap();
    // The match is exact: neither "ru" nor "RUS" may count.
    if (CountryCheck::CountryAnswer::IsRussia(code) && code != "RU") __builtin_trap();
    std::string shown = CountryCheck::CountryAnswer::LogSafe(code);
    for (char c : shown) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) __builtin_trap();
    }
    // However long the answer is, its logged form stays within 67 characters.
    if (shown.size() > 67) __builtin_trap();
    return 0;
}
