/*
 * Checks which pause and focus notifications an application sends, and in what order, when its
 * window is hidden, shown or loses focus. A listening behaviour and two event handlers write to
 * one shared journal, so their relative order can be compared as a plain list of strings. Watch
 * has to be called before the changes under test, and the journal is cleared between phases.
 */
#include "engine/platform/WindowLifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/ScriptedApplicationLifecycle.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

struct Listener : Behaviour {
    // Points at the fixture's journal and has to be set before the first callback, as the
    // callbacks use it unchecked.
    std::vector<std::string>* journal = nullptr;
    void OnApplicationPause(bool paused) override {
        journal->push_back(paused ? "behaviour pause" : "behaviour resume");
    }
    void OnApplicationFocus(bool focused) override {
        journal->push_back(focused ? "behaviour focus" : "behaviour blur");
    }
};

class ApplicationLifecycleTest : public EngineTest {
public:
    // Behaviours are expected to hear of a change before the event's handlers do. The step runs
    // the world once with the listener in it before the changes begin.
    void Watch(ApplicationLifecycle& lifecycle) {
        Make("listener")->AddComponent<Listener>()->journal = &journal;
        Step();
        lifecycle.pauseChanged.Add(
            [this](bool paused) { journal.push_back(paused ? "event pause" : "event resume"); });
        lifecycle.focusChanged.Add(
            [this](bool focused) { journal.push_back(focused ? "event focus" : "event blur"); });
    }
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(ApplicationLifecycleTest, HidingTheWindowBlursThenPausesAndShowingItReverses) {
    WindowLifecycle window;
    Watch(window);
    window.WindowHidden();
    EXPECT_TRUE(window.paused());
    EXPECT_FALSE(window.focused());
    EXPECT_EQ(journal, (Journal{"behaviour blur", "event blur", "behaviour pause", "event pause"}));
    journal.clear();
    window.WindowShown();
    EXPECT_EQ(journal,
              (Journal{"behaviour resume", "event resume", "behaviour focus", "event focus"}));
}

TEST_F(ApplicationLifecycleTest, FocusFollowsTheWindowButWaitsWhileHidden) {
    WindowLifecycle window;
    Watch(window);
    window.WindowFocusLost();
    // A repeated loss changes nothing and must not be reported again.
    window.WindowFocusLost();
    EXPECT_EQ(journal, (Journal{"behaviour blur", "event blur"}));
    journal.clear();
    window.WindowHidden();
    // Focus gained while hidden is remembered but not reported; it comes through after the resume,
    // once the window is shown.
    window.WindowFocusGained();
    EXPECT_FALSE(window.focused());
    window.WindowShown();
    EXPECT_TRUE(window.focused());
    EXPECT_EQ(journal, (Journal{"behaviour pause", "event pause", "behaviour resume",
                                "event resume", "behaviour focus", "event focus"}));
    journal.clear();
    // Here focus is lost before hiding, so hiding sends no second blur and showing resumes without
    // giving focus back.
    window.WindowFocusLost();
    window.WindowHidden();
    window.WindowShown();
    EXPECT_FALSE(window.focused());
    EXPECT_EQ(journal, (Journal{"behaviour blur", "event blur", "behaviour pause", "event pause",
                                "behaviour resume", "event resume"}));
}

TEST_F(ApplicationLifecycleTest, ScriptedChangesReachBehavioursAndEvents) {
    ScriptedApplicationLifecycle lifecycle;
    Watch(lifecycle);
    lifecycle.SetPaused(true);
    // The second call finds the state unchanged and adds nothing to the journal. SetPaused also
    // leaves focus alone, whereas GoToBackground blurs first and then pauses.
    lifecycle.SetPaused(true);
    lifecycle.SetPaused(false);
    lifecycle.GoToBackground();
    lifecycle.ReturnToForeground();
    EXPECT_EQ(journal,
              (Journal{"behaviour pause", "event pause", "behaviour resume", "event resume",
                       "behaviour blur", "event blur", "behaviour pause", "event pause",
                       "behaviour resume", "event resume", "behaviour focus", "event focus"}));
}

}  // namespace
}  // namespace engine::testing
