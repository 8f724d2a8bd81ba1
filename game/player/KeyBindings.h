#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

// One rebindable action of the on-screen controls: the word scripts and the store use, the
// label the controls page shows, the objects whose key shortcuts it sets, and its default
// keyboard key and controller button.
struct ActionBinding {
    const char* word;
    const char* label;
    std::vector<const char*> objects;
    engine::KeyCode key;
    engine::KeyCode pad;
};

// The player's keys for the game's actions, stored under keys of their own ("binding.key.use",
// "binding.pad.use": the KeyCode's number). A key serves at most one action; keys the game
// keeps for itself (walking, Esc, Enter, the d-pad that moves the controller's focus, the
// mouse) cannot be bound.
class KeyBindings {
public:
    static const std::vector<ActionBinding>& Actions();
    static const ActionBinding* Find(std::string_view word);

    static engine::KeyCode KeyOf(const ActionBinding& action);
    static engine::KeyCode PadOf(const ActionBinding& action);
    // Binds `key` (a keyboard key, or a controller button for the controller's column) to the
    // action. False with a one-line reason when the key is kept or serves another action.
    static bool Rebind(const ActionBinding& action, engine::KeyCode key, std::string& refusal);
    static void RestoreDefaults();
    // Gives every control the table names the shortcuts of its current bindings.
    static void Apply();

    static bool IsReserved(engine::KeyCode key);
    static std::string StoreKey(const ActionBinding& action, bool pad);
};
