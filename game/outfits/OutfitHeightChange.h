#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class OutfitSystem;

// Lifts the whole character while the piece carrying it is worn (platform soles, stilts).
class OutfitHeightChange : public engine::Behaviour {
public:
    float HeightOffset = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<OutfitSystem> lifted_;
};
