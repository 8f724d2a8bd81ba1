#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/outfits/OutfitType.h"

// One clothing item in its three forms (worn, loose, outline shell) and the bare body part
// that takes its place when it is pulled off. Templates are the scene builders' objects.
class WearableData : public engine::Object {
public:
    std::string wearableName;
    OutfitType type = OutfitType::Hat;
    engine::Ref<engine::GameObject> dummyWearable;
    engine::Ref<engine::GameObject> wearable;
    engine::Ref<engine::GameObject> nakedBodyPart;
    engine::Ref<engine::GameObject> wearableOutline;
};
