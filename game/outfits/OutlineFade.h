#pragma once

#include "engine/core/Object.h"
#include "engine/render/Outline.h"
#include "engine/tween/Tween.h"

// The highlight fade of worn items and outline shells: 0.3 s from the front fill's alpha to
// shown or hidden, a single white outline pass while it shows, switched off once hidden.
// Kills `running` first and returns the new fade, linked to `owner`.
engine::Tween FadeOutline(engine::Outline& outline, bool show, engine::Tween& running,
                          engine::Object& owner);

// The style every highlight fades in: the outline's single pass, neither fill.
void UseOutlinePassOnly(engine::Outline& outline);
