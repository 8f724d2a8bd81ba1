/*
 * Parses hex text into a colour and blends colours with a limited factor.
 */
#include "engine/core/Color.h"

#include <cstring>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::FromHex(const char* hex) {
    const Color invalid{1, 0, 1, 1};
    if (hex == nullptr) return invalid;
    if (*hex == '#') ++hex;
    size_t length = std::strlen(hex);
    if (length != 6 && length != 8) return invalid;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < length / 2; ++i) {
        int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return invalid;
        // For "#ff8000" the pairs give 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128, then 0.
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::Lerp(Color a, Color b, float t) {
    // With the factor clamped, t = 1.5 gives b instead of running past it.
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace engine
