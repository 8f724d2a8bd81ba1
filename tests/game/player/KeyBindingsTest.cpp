/*
 * Checks how player actions map to a keyboard key and a controller button, and how those bindings
 * reach the UI. Rebinds are kept in Prefs under "binding.key." plus the action's word, so the
 * tests read and plant entries there directly.
 */
#include "game/player/KeyBindings.h"

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

using engine::KeyCode;
using engine::KeyShortcut;
using engine::Prefs;

namespace {

class KeyBindingsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { Prefs::OpenInMemory(); }
    // Dereferences the result of Find unchecked, so the word must name an existing action.
    static const ActionBinding& Action(const char* word) { return *KeyBindings::Find(word); }
};

TEST_F(KeyBindingsTest, ARebindIsStoredAndAKeyServesOneActionOnly) {
    std::string refusal;
    EXPECT_EQ(KeyBindings::KeyOf(Action("grab")), KeyCode::G);
    ASSERT_TRUE(KeyBindings::Rebind(Action("grab"), KeyCode::J, refusal)) << refusal;
    // The fallback of -1 makes a missing entry fail here.
    EXPECT_EQ(Prefs::GetInt("binding.key.grab", -1), static_cast<int>(KeyCode::J));
    EXPECT_EQ(KeyBindings::KeyOf(Action("grab")), KeyCode::J);
    EXPECT_EQ(KeyBindings::PadOf(Action("grab")), KeyCode::PadA) << "the pad column is apart";

    // The rows rely on the rebind above: J is refused for "use" because "grab" has just moved
    // there.
    const struct {
        const char* action;
        KeyCode key;
        const char* reason;
    } refused[] = {
        {"use", KeyCode::J, "J already does \"Grab\""},
        {"use", KeyCode::W, "W is kept for walking"},
        {"use", KeyCode::Escape, "Esc is kept"},
        {"use", KeyCode::PadUp, "D-Up is kept"},
        {"throw", KeyCode::PadA, "(A) already does \"Grab\""},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(KeyBindings::Rebind(Action(c.action), c.key, refusal)) << c.reason;
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
    }
    // None of the refused attempts moved "use" off its default key.
    EXPECT_EQ(KeyBindings::KeyOf(Action("use")), KeyCode::E);

    KeyBindings::RestoreDefaults();
    EXPECT_EQ(KeyBindings::KeyOf(Action("grab")), KeyCode::G);
    // Restoring removes the stored entry instead of writing G into it.
    EXPECT_FALSE(Prefs::HasKey("binding.key.grab"));
}

TEST_F(KeyBindingsTest, ApplyingGivesEveryNamedControlItsKeyAndPadShortcuts) {
    auto control = [&](const char* name) {
        engine::GameObject* object = Make(name);
        object->AddComponent<engine::RectTransform>();
        return object;
    };
    // Accept starts with one shortcut and Revive with none, yet both must end with exactly two.
    engine::GameObject* accept = control("Accept");
    accept->AddComponent<KeyShortcut>(KeyCode::Y);
    engine::GameObject* revive = control("Revive");
    engine::GameObject* other = control("Other");
    other->AddComponent<KeyShortcut>(KeyCode::K);
    std::string refusal;
    // No separate apply step follows: the rebind itself updates controls that already exist.
    ASSERT_TRUE(KeyBindings::Rebind(Action("accept"), KeyCode::U, refusal)) << refusal;
    for (engine::GameObject* bound : {accept, revive}) {
        std::vector<KeyShortcut*> shortcuts = bound->GetComponents<KeyShortcut>();
        // Index 0 holds the key and index 1 the pad button, present even when it is None.
        ASSERT_EQ(shortcuts.size(), 2u) << bound->name;
        EXPECT_EQ(shortcuts[0]->key, KeyCode::U);
        EXPECT_EQ(shortcuts[1]->key, KeyCode::None) << "accepting has no controller button";
    }
    EXPECT_EQ(other->GetComponent<KeyShortcut>()->key, KeyCode::K);
}

TEST_F(KeyBindingsTest, AStoredNumberOutsideTheKeysReadsAsTheDefault) {
    // Written straight to Prefs, which bypasses the checks in Rebind, so KeyOf has to reject 9999
    // when reading.
    Prefs::SetInt("binding.key.use", 9999);
    EXPECT_EQ(KeyBindings::KeyOf(Action("use")), KeyCode::E);
}

}  // namespace
