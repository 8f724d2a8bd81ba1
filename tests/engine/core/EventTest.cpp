/*
 * Checks which handlers an Event calls when its list changes, and how Ref counts live references.
 * A handler removed during a raise is already skipped in that same raise, while one added during
 * it waits for the next. A handler tied to an owner goes once the owner is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class EventTest : public EngineTest {};

TEST_F(EventTest, HandlersAddedOrRemovedWhileRaisingTakeEffectNextTime) {
    Event<int> event;
    std::vector<std::string> calls;
    EventToken second;
    event.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    calls.clear();
    // The first handler adds another "late" one here, but only the one added by the first raise
    // runs.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST_F(EventTest, HandlersOfADestroyedOwnerAreDropped) {
    Event<> event;
    int calls = 0;
    GameObject* owner = Make("owner");
    event.Add([&] { ++calls; }, Ref<Object>(owner));
    event.Invoke();
    Destroy(owner);
    Step();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0);
}

TEST_F(EventTest, RefCountFollowsLiveReferences) {
    GameObject* object = Make("x");
    EXPECT_EQ(object->refCount(), 0);
    {
        Ref<GameObject> a = object;
        Ref<GameObject> b = a;
        std::vector<Ref<GameObject>> list{a, b};
        EXPECT_EQ(object->refCount(), 4);
        b = nullptr;
        EXPECT_EQ(object->refCount(), 3);
    }
    // The object outlives its last Ref: a count of 0 does not destroy it.
    EXPECT_EQ(object->refCount(), 0);
}

}  // namespace
}  // namespace engine::testing
