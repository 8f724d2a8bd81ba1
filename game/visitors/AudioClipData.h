#pragma once

#include <string_view>
#include <vector>

#include "game/visitors/GenderAudio.h"

// Every voice a visitor can be given, by set.
struct AudioClipData {
    std::vector<GenderAudio> maleAudio;
    std::vector<GenderAudio> feMaleAudio;

    // Reads the voice table (a JSON asset, "voices/voices" in the game) and loads each listed
    // clip through Resources. Lines whose clip cannot be loaded are left out with a warning; a
    // missing or unreadable table gives no voices.
    static AudioClipData Load(std::string_view tablePath);
};
