#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

// One admission rule: its picture on the screen overlay and on the board in the scene.
struct Rule {
    engine::Ref<engine::Image> uiImg;
    engine::Ref<engine::MeshRenderer> boardImg;
};
