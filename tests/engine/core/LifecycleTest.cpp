/*
 * Pins the order of behaviour callbacks over an object's life: creation, activation, enabling,
 * frames and destruction. Recorder components write "label.Callback" entries into one shared
 * journal, so the order across several objects shows too. LifecycleCases lists scenarios that
 * LifecycleOrder runs one by one, comparing the whole journal; the other tests check single rules
 * directly. Within a frame come FixedUpdate if a fixed step is due, Update, LateUpdate and then
 * pending destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {
public:
    Journal journal;
    // Passes the address of the fixture's journal, so the recorders of a test write to the same
    // list.
    Recorder* Attach(GameObject* object, const std::string& label) {
        return object->AddComponent<Recorder>(&journal, label);
    }
};

// Each case sets objects up, runs an action, and pins the whole sequence of callbacks.
struct LifecycleCase {
    const char* name;
    // Gets the fixture and its journal; a case that clears the journal before the action under
    // test drops the callbacks of its setup.
    std::function<void(LifecycleTest&, Journal&)> act;
    Journal expected;
};

TEST_F(LifecycleTest, CreationRunsAwakeAndOnEnableAtOnceThenStartAndUpdateNextFrame) {
    GameObject* object = Make("a");
    Attach(object, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    Step();  // a 60 Hz frame has no fixed step on the first frame (20 ms > 16.7 ms)
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    // Two frames make 33.3 ms, past the 20 ms fixed step, so FixedUpdate now comes first.
    Step();
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

std::vector<LifecycleCase> LifecycleCases() {
    return {
        {"deactivate runs OnDisable at once, children after parent",
         [](LifecycleTest& t, Journal& j) {
             GameObject* parent = t.Make("p");
             t.Attach(parent, "p");
             t.Attach(t.Make("c", &parent->transform()), "c");
             t.Step();
             j.clear();
             parent->SetActive(false);
         },
         {"p.OnDisable", "c.OnDisable"}},
        {"reactivate runs OnEnable only (Awake and Start once)",
         [](LifecycleTest& t, Journal& j) {
             GameObject* object = t.Make("a");
             t.Attach(object, "a");
             t.Step();
             object->SetActive(false);
             j.clear();
             object->SetActive(true);
             t.Step();
         },
         {"a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        {"created inactive: nothing until activated, then Awake, OnEnable, Start next frame",
         [](LifecycleTest& t, Journal& j) {
             GameObject* object = t.Make("a");
             // Deactivated before Attach, or Awake and OnEnable would run as soon as the component
             // is added.
             object->SetActive(false);
             t.Attach(object, "a");
             t.Step();
             j.push_back("--activate");
             object->SetActive(true);
             // A fixed step is due in this second frame too, yet no FixedUpdate is expected for a
             // behaviour that has not had its Start.
             t.Step();
         },
         {"--activate", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"disabled component: Awake but no OnEnable, Start waits for enabling",
         [](LifecycleTest& t, Journal& j) {
             GameObject* object = t.Make("a");
             object->SetActive(false);
             Recorder* r = t.Attach(object, "a");
             r->setEnabled(false);
             object->SetActive(true);
             t.Step();
             j.push_back("--enable");
             r->setEnabled(true);
             t.Step();
         },
         {"a.Awake", "--enable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"destroy: OnDisable then OnDestroy at the end of the frame, children first",
         [](LifecycleTest& t, Journal& j) {
             GameObject* parent = t.Make("p");
             t.Attach(parent, "p");
             t.Attach(t.Make("c", &parent->transform()), "c");
             t.Step();
             j.clear();
             // Only marks the objects: they still get the whole next frame. After it OnDisable
             // runs parent first, but OnDestroy child first.
             Destroy(parent);
             j.push_back("--marked");
             t.Step();
         },
         {"--marked", "p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update", "p.LateUpdate",
          "c.LateUpdate", "p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}},
        {"destroying an inactive object runs only OnDestroy",
         [](LifecycleTest& t, Journal& j) {
             GameObject* object = t.Make("a");
             t.Attach(object, "a");
             t.Step();
             // OnDisable runs here and is cleared away, which leaves OnDestroy alone to be
             // recorded.
             object->SetActive(false);
             j.clear();
             Destroy(object);
             t.Step();
         },
         {"a.OnDestroy"}},
        {"an object created during Update starts on the next frame",
         [](LifecycleTest& t, Journal&) {
             struct Spawner : Behaviour {
                 LifecycleTest* test;
                 bool done = false;
                 void Update() override {
                     if (done) return;
                     done = true;
                     test->Attach(GameObject::Create("n"), "n");
                 }
             };
             t.Make("s")->AddComponent<Spawner>()->test = &t;
             // In the first frame n gets Awake and OnEnable during the spawner's Update, but no
             // LateUpdate; Start, Update and LateUpdate follow in the second.
             t.Step(2);
         },
         {"n.Awake", "n.OnEnable", "n.Start", "n.Update", "n.LateUpdate"}},
    };
}

// LifecycleTest already has GoogleTest's Test as a base, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class LifecycleOrder : public LifecycleTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, CallbackSequence) {
    GetParam().act(*this, journal);
    EXPECT_EQ(journal, GetParam().expected);
}

// Tests are named by index, from Case0 on, because the cases' own names hold spaces and
// punctuation that GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Table, LifecycleOrder, ::testing::ValuesIn(LifecycleCases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(LifecycleTest, DestroyFromInsideOwnUpdateIsSafe) {
    struct SelfDestroyer : Behaviour {
        int updates = 0;
        void Update() override {
            ++updates;
            Destroy(&gameObject());
            Destroy(&gameObject());  // twice is harmless
        }
    };
    Ref<SelfDestroyer> self = Make("x")->AddComponent<SelfDestroyer>();
    // The object lives through its own Update and is gone by the end of the frame, so self then
    // tests false.
    Step();
    EXPECT_FALSE(self);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> object = Make("x");
    Destroy(object.get(), 0.5f);
    Advance(0.45f);
    EXPECT_TRUE(object);
    // 0.45 + 0.1 = 0.55 s, past the 0.5 s delay.
    Advance(0.1f);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdate) {
    Recorder* r = Attach(Make("a"), "a");
    Step();
    r->setEnabled(false);
    EXPECT_EQ(journal.back(), "a.OnDisable");
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine::testing
