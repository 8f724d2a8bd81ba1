#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

// One pointer's event as the handlers see it. Positions are screen pixels from the bottom-left.
struct PointerEventData {
    static constexpr int kMouse = -1;  // touches use their finger index from 0

    int pointerId = kMouse;
    Vector2 position;
    Vector2 delta;                   // since the previous event of this pointer
    Vector2 pressPosition;           // where it went down
    Ref<GameObject> pointerPress;    // what received the down
    Ref<GameObject> pointerCurrent;  // the topmost target under the pointer now
    bool fromKeyboard = false;       // sent by a key shortcut
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
