#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

using ClipList = std::vector<engine::Ref<engine::AudioClip>>;

// One voice: every kind of line it can say.
struct VoiceType {
    ClipList approvalDialogs;
    ClipList rejectionDialogs;
    ClipList entryDialogs;
    ClipList gettingWetDialogs;
    ClipList gettingHitDialogs;
    ClipList gettingAngryDialogs;
    ClipList stripClothesDialogs;

    void Clear();
    bool IsEmpty() const;
};
