#pragma once

#include <vector>

#include "game/visitors/VoiceType.h"

// The voices of one set (male or female).
struct GenderAudio {
    std::vector<VoiceType> VoiceTypes;
};
