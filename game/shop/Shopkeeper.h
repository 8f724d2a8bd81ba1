#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Outline.h"
#include "engine/tween/Tween.h"

// The man behind the shop stand, who buys the clothing the player brings him. He lights up while
// the player aims at him holding something he buys.
class Shopkeeper : public engine::Behaviour {
public:
    engine::Ref<engine::Outline> outline;
    engine::Tween outlineTween;

    void Awake() override;
    virtual void ShowOutline(bool show);
};
