#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/KeyBindings.h"

// The settings panel's page of controls: one row per action with its key and controller
// button. Pressing a row waits for the next key or controller button and binds it; a key
// that is kept or serves another action is refused, and the page says why. Esc stops waiting.
class ControlsPage : public engine::Behaviour {
public:
    struct Row {
        const ActionBinding* action = nullptr;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> key;
        engine::Ref<engine::Text> pad;
    };
    std::vector<Row> rows;
    engine::Ref<engine::Text> message;

    // The name of an action's row object ("Bind use").
    static std::string RowName(std::string_view word);

    void Open();
    void Close();
    void BeginRebind(const ActionBinding& action);
    void RestoreDefaults();
    bool waiting() const { return waitingFor_ != nullptr; }

    void OnEnable() override;
    void Update() override;

private:
    void Bind(engine::KeyCode key);
    void Refresh();
    static engine::KeyCode PressedKey();

    const ActionBinding* waitingFor_ = nullptr;
    int waitStartFrame_ = -1;
};
