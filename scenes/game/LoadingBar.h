#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The one loading bar of the splash and the menu's loading screen: a gold-rimmed track whose
// crimson fill runs from empty to full in `seconds`, as wide as its box (at most `width`, less
// on a narrow screen). The fill runs while `owner` is active.
engine::Image* BuildLoadingBar(engine::RectTransform& box, float width, float seconds,
                               engine::GameObject& owner);
