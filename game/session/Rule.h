#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

// One admission rule: its picture on the screen overlay and on the board in the scene. The
// marked pictures (a tick, a struck-through ring) go with the green and the red tint, so the
// rule reads without telling the colours apart; without them the picture stays as it is.
struct Rule {
    engine::Ref<engine::Image> uiImg;
    engine::Ref<engine::MeshRenderer> boardImg;
    engine::Ref<engine::Sprite> allowedPicture;
    engine::Ref<engine::Sprite> forbiddenPicture;
};
