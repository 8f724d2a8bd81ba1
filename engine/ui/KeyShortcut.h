#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace engine {

// A key that presses the on-screen control on this object through the pointer path: key down
// sends a pointer down at the control's centre, key up the pointer up (and a click), exactly as
// a finger would. Ignored while the control cannot take pointers (hidden, not interactable, or
// not blocking raycasts). On the desktop the key's name is drawn on the control.
class KeyShortcut : public Component {
public:
    KeyShortcut() = default;
    explicit KeyShortcut(KeyCode shortcutKey) : key(shortcutKey) {}

    KeyCode key = KeyCode::None;
    bool showLabel = true;

    // "E", "Space", "F1", "LMB", "(A)", "RT"…
    static std::string KeyName(KeyCode key);
    // The first key of that name, in any case; None for no key.
    static KeyCode KeyFromName(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
