/*
 * These tests drive the object model through a live world: they make objects, then destroy, copy,
 * search, reparent and reorder them, and read the outcome back through refs, component queries and
 * transforms. Creation, copying and reparenting are checked straight after the call, while Destroy
 * takes effect only at the end of the frame, so the tests about it call Step() first. Recorder
 * components write their lifecycle calls into the fixture's journal, which is compared as a whole,
 * so an extra or misplaced call fails a test as surely as a missing one.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class ObjectTest : public EngineTest {
public:
    std::vector<std::string> journal;  // outlives the world's teardown
};

// Has no tie to the component classes, so a query for it has to go through the concrete type that
// also derives from it.
struct Usable {
    virtual ~Usable() = default;
    virtual int Use() = 0;
};

// One instance answers queries for Tool, for Behaviour and for Usable, which the search tests rely
// on.
struct Tool : Behaviour, Usable {
    int Use() override { return 7; }
};

// Carries one field for each way a component can refer to something, so that a single copy shows
// how each of them is treated.
struct Holder : Behaviour {
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Holder> self;
    std::vector<Ref<Transform>> list;
    // The reference sits inside a closure here, where no list of the component's fields could
    // reach it.
    std::function<GameObject*()> callback;
    int value = 0;
};

TEST_F(ObjectTest, RefReadsNullOnceTheObjectIsDestroyedAndNeverAliasesANewcomer) {
    Ref<GameObject> ref = Make("a");
    // A ref to a component of the object, to show that components go with their owner.
    Ref<Component> transformRef = &ref->transform();
    ASSERT_TRUE(ref);
    Destroy(ref.get());
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(ref == nullptr);
    Ref<GameObject> newcomer = Make("b");  // likely reuses the freed slot
    // A ref that compared only an address or a slot would come back to life here and point at the
    // newcomer.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(newcomer);
}

TEST_F(ObjectTest, DestroyingAComponentKeepsItsObject) {
    GameObject* object = Make("a");
    Ref<Holder> holder = object->AddComponent<Holder>();
    Destroy(holder.get());
    Step();
    EXPECT_FALSE(holder);
    EXPECT_EQ(object->GetComponent<Holder>(), nullptr);
    // The one component left is the Transform.
    EXPECT_EQ(object->components().size(), 1u);
}

// The copied tree is root, child and hidden, with outsider left beside it. References to something
// inside the tree must lead to the matching part of the copy, and references out of it must stay
// as they are.
TEST_F(ObjectTest, InstantiateCopiesDeeplyAndRemapsInnerReferences) {
    GameObject* outsider = Make("outsider");
    GameObject* root = Make("root");
    root->setLayer(5);
    root->tag = "Player";
    GameObject* child = Make("child", &root->transform());
    child->transform().setLocalPosition({1, 2, 3});
    GameObject* hidden = Make("hidden", &child->transform());
    hidden->SetActive(false);
    auto* holder = root->AddComponent<Holder>();
    holder->inside = child;
    holder->outside = outsider;
    holder->self = holder;
    holder->list = {&child->transform(), &outsider->transform()};
    // The closure holds a Ref and not a plain pointer: a captured raw pointer would be copied bit
    // by bit and go on yielding the original child.
    holder->callback = [ref = Ref<GameObject>(child)] { return ref.get(); };
    holder->value = 42;

    GameObject* copy = Instantiate(*root);
    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, holder);
    Transform* copiedChild = copy->transform().Find("child");
    // An assertion and not an expectation, because the following lines dereference the pointer.
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(&copiedChild->gameObject(), child);
    EXPECT_EQ(copied->inside.get(), &copiedChild->gameObject());
    // The outsider has no counterpart in the copy, so both holders share it.
    EXPECT_EQ(copied->outside.get(), outsider);
    EXPECT_EQ(copied->self.get(), copied);
    // List elements are remapped one by one: the first was inside the tree and moves to the copy,
    // the second was outside and stays.
    EXPECT_EQ(copied->list[0].get(), copiedChild);
    EXPECT_EQ(copied->list[1].get(), &outsider->transform());
    EXPECT_EQ(copied->callback(), &copiedChild->gameObject());
    EXPECT_EQ(copied->value, 42);
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->tag, "Player");
    EXPECT_TRUE(Vector3::Approximately(copiedChild->localPosition(), {1, 2, 3}));
    Transform* copiedHidden = copiedChild->Find("hidden");
    ASSERT_NE(copiedHidden, nullptr);
    // The inactive flag is copied too, and Find still reaches an inactive child.
    EXPECT_FALSE(copiedHidden->gameObject().activeSelf());
    // The original is untouched.
    EXPECT_EQ(holder->inside.get(), child);
    EXPECT_EQ(holder->self.get(), holder);
}

TEST_F(ObjectTest, InstantiateOfATemplateRunsAwakeOnTheCopyOnly) {
    // The test owns this object through the pointer; Instantiate below puts a separate copy into
    // the world.
    std::unique_ptr<GameObject> templ = world().CreateDetached("template");
    templ->AddComponent<Recorder>(&journal, "r");
    EXPECT_TRUE(journal.empty()) << "a template is inactive in the hierarchy";
    GameObject* copy = Instantiate(*templ);
    EXPECT_TRUE(copy->activeInHierarchy());
    // Both calls have happened by the time Instantiate returns, without a Step(). A call on the
    // template would show up as a further entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(ObjectTest, FindingComponents) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", &root->transform());
    GameObject* grandchild = Make("grandchild", &child->transform());
    // The tree is root, child, grandchild, with a Holder at both ends and none on the middle
    // object, so a search from the child has to travel down or up.
    auto* deep = grandchild->AddComponent<Holder>();
    auto* own = root->AddComponent<Holder>();
    EXPECT_EQ(root->GetComponent<Holder>(), own);
    EXPECT_EQ(child->GetComponentInChildren<Holder>(), deep);
    EXPECT_EQ(grandchild->GetComponentInParent<Holder>(), deep) << "self first";
    EXPECT_EQ(child->GetComponentInParent<Holder>(), own);
    EXPECT_EQ(root->GetComponentsInChildren<Holder>().size(), 2u);
    EXPECT_EQ(root->GetComponent<Behaviour>(), own) << "found through a base class";
    EXPECT_EQ(root->transform().Find("child/grandchild"), &grandchild->transform());
    EXPECT_EQ(root->transform().Find("child/nobody"), nullptr);
    // This takes the grandchild out as well, since being active in the hierarchy depends on every
    // ancestor. Only the root's Holder remains for searches that skip inactive objects.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Holder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Holder>(true).size(), 2u);
    EXPECT_EQ(world().FindObjectOfType<Holder>(), own);
    root->AddComponent<Tool>();
    ASSERT_NE(root->GetComponent<Usable>(), nullptr) << "an interface that is not a component";
    EXPECT_EQ(root->GetComponent<Usable>()->Use(), 7);
}

// Four tools differ only in where they live: on a detached template, on an inactive object, on a
// persistent object and on a plain active one. Each count below follows from which of them a query
// admits.
TEST_F(ObjectTest, FindObjectsOfTypeSeesLiveSceneObjectsOnlyAndForgetsDestroyedOnes) {
    std::unique_ptr<GameObject> templ = world().CreateDetached("template");
    templ->AddComponent<Tool>();
    GameObject* hidden = Make("hidden");
    hidden->SetActive(false);
    Tool* inactive = hidden->AddComponent<Tool>();
    GameObject* service = Make("service");
    DontDestroyOnLoad(*service);
    Tool* persistent = service->AddComponent<Tool>();
    Tool* active = Make("active")->AddComponent<Tool>();

    // The persistent tool and the active one.
    EXPECT_EQ(world().FindObjectsOfType<Tool>().size(), 2u) << "not the template, not inactive";
    EXPECT_EQ(world().FindObjectsOfType<Tool>(true).size(), 3u) << "never a template";
    EXPECT_EQ(world().FindObjectsOfType<Usable>().size(), 2u) << "through an interface";
    EXPECT_EQ(world().FindObjectsOfType<Behaviour>(true).size(), 3u) << "through a base class";
    EXPECT_EQ(world().FindObjectOfType<Holder>(), nullptr);

    Destroy(&active->gameObject());
    // Removes just the component; the other call above takes the whole object. Both must vanish
    // from the queries.
    Destroy(persistent);
    Step();
    EXPECT_EQ(world().FindObjectOfType<Tool>(), nullptr);
    EXPECT_EQ(world().FindObjectOfType<Tool>(true), inactive);
    Holder* late = Make("late")->AddComponent<Holder>();
    // Behaviour was already queried above, before any Holder had been added, so an answer
    // remembered by type would miss this one. The inactive tool does not count.
    EXPECT_EQ(world().FindObjectOfType<Behaviour>(), late) << "a type first seen after a query";
}

TEST_F(ObjectTest, ReparentingKeepsWorldPoseAndOwnership) {
    GameObject* a = Make("a");
    a->transform().setPosition({10, 0, 0});
    a->transform().setRotation(Quaternion::Euler(0, 90, 0));
    GameObject* b = Make("b");
    b->transform().setPosition({10, 0, 5});
    b->transform().SetParent(&a->transform());
    EXPECT_TRUE(Vector3::Approximately(b->transform().position(), {10, 0, 5}));
    // The offset from a to b is 5 along world z. With a turned 90 degrees about y, its own x axis
    // points along world -z, so the same offset reads as -5 on x.
    EXPECT_TRUE(Vector3::Approximately(b->transform().localPosition(), {-5, 0, 0}));
    // As a child, b no longer counts among the scene's roots.
    EXPECT_EQ(world().activeScene().rootCount(), 1);
    a->transform().setPosition({0, 0, 0});
    EXPECT_TRUE(Vector3::Approximately(b->transform().position(), {0, 0, 5}));
    // With false the local values are kept instead of the world pose, so the local (-5, 0, 0)
    // becomes the world position.
    b->transform().SetParent(nullptr, false);
    EXPECT_EQ(world().activeScene().rootCount(), 2);
    EXPECT_TRUE(Vector3::Approximately(b->transform().position(), {-5, 0, 0}));
}

TEST_F(ObjectTest, PoseVersionChangesWithEveryMoveOfAnAncestor) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", &root->transform());
    GameObject* grandchild = Make("grandchild", &child->transform());
    root->transform().setPosition({1, 0, 0});
    uint64_t seen = grandchild->transform().poseVersion();  // taken without reading the pose
    root->transform().setPosition({2, 0, 0});
    // Code that compares versions to notice movement would keep an old pose if two moves without a
    // read between them counted as one.
    EXPECT_NE(grandchild->transform().poseVersion(), seen);
    EXPECT_TRUE(Vector3::Approximately(grandchild->transform().position(), {2, 0, 0}));
}

TEST_F(ObjectTest, SiblingOrderOfChildrenAndRoots) {
    GameObject* parent = Make("parent");
    GameObject* a = Make("a", &parent->transform());
    GameObject* b = Make("b", &parent->transform());
    GameObject* c = Make("c", &parent->transform());
    // The order goes from a, b, c to c, a, b, and moving a to the end then gives c, b, a, hence
    // index 2 for a and 1 for b.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(parent->transform().GetChild(0), &c->transform());
    EXPECT_EQ(c->transform().parent(), &parent->transform());
    a->transform().SetAsLastSibling();
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    GameObject* root = Make("root");
    // Made after parent, this root would otherwise come second; roots are ordered just as children
    // are.
    root->transform().SetAsFirstSibling();
    EXPECT_EQ(world().activeScene().GetRootGameObjects().front(), root);
}

TEST_F(ObjectTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* inactive = Make("inactive");
    inactive->SetActive(false);
    GameObject* object = Make("x");
    object->AddComponent<Recorder>(&journal, "x");
    // Drops the calls made when the component was added, leaving those caused by the new parent.
    journal.clear();
    object->transform().SetParent(&inactive->transform());
    EXPECT_EQ(journal, (std::vector<std::string>{"x.OnDisable"}));
    EXPECT_FALSE(object->activeInHierarchy());
}

}  // namespace
}  // namespace engine::testing
