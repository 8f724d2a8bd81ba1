/*
 * Checks how Resources finds, caches, refuses and releases assets, against real files in a
 * temporary root and templates built by code. The fixture sets the root and registers a JSON
 * loader; tests then write files or register boxes and load them by path. Synchronous loads answer
 * at once, while async loads and unloading finish in a later frame, so those tests call Step
 * before looking at the result. The builds counter and the callback journal show when templates
 * are built and whether they come to life.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempPath.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Stands for a data record; the fixture registers its JSON loader.
struct Preset : Object {
    int index = 0;
};

// Has no loader on purpose, for the case where the file exists but its type can't be loaded.
struct Unregistered : Object {};

// Holds one reference of each kind: lid points inside the template and must follow the copy, label
// points at a shared asset and must stay the same.
struct Holder : Behaviour {
    Ref<GameObject> lid;
    Ref<TextAsset> label;
};

// Records the frames in which its load began and ended; -1 means that point hasn't been reached.
struct AsyncLoader : Behaviour {
    std::string path;
    Ref<TextAsset> loaded;
    int startedFrame = -1;
    int doneFrame = -1;

    void Start() override { StartCoroutine(LoadLater(path)); }
    // The path is taken by value because the coroutine keeps its parameters across the suspension,
    // where a reference could outlive its string.
    Coroutine LoadLater(std::string assetPath) {
        startedFrame = Time::frameCount();
        auto request = Resources::LoadAsync<TextAsset>(assetPath);
        co_await request;
        // The asset is stored before doneFrame, so whoever sees doneFrame set can already read
        // loaded.
        loaded = request->asset();
        doneFrame = Time::frameCount();
    }
};

// A fresh assets root per test, with a file outside it that no asset path may reach.
class ResourcesTest : public EngineTest {
public:
    ResourcesTest()
        : base(engine::testing::UniqueTempPath(
              std::string("doorkeeper-assets-") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(base);
        fs::create_directories(base / "assets");
        // Relative to base/assets this lands in base/secret.txt, one level above the root set
        // below.
        Write("../secret.txt", "outside");
        Resources::SetRoot(base / "assets");
        Resources::RegisterJsonLoader<Preset>(
            [](const nlohmann::json& json) -> std::unique_ptr<Preset> {
                auto preset = std::make_unique<Preset>();
                // Both calls throw on bad input: at() when the key is missing, get<int>() when the
                // value is a string such as "three". Resources turns that into a null result and a
                // log line.
                preset->index = json.at("index").get<int>();
                return preset;
            });
    }
    ~ResourcesTest() override { fs::remove_all(base); }

    void Write(const std::string& file, const std::string& text) {
        fs::path full = base / "assets" / file;
        // An ofstream doesn't create folders, so "Notes/Hello.txt" needs Notes to be made first.
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }

    // A box with a lid; its Holder points at the lid (a Ref inside) and at an optional label.
    void RegisterBox(const std::string& path, const std::string& labelPath = {}) {
        // The builder runs at load time, after RegisterBox has returned, so labelPath is captured
        // by copy.
        Resources::RegisterTemplate(path, [this, labelPath] {
            ++builds;
            // The root is created detached and so belongs to no scene; the lid joins it by being
            // parented to it.
            auto root = World::Current().CreateDetached("Box");
            GameObject* lid = GameObject::Create("Lid", &root->transform());
            auto* holder = root->AddComponent<Holder>();
            holder->lid = lid;
            if (!labelPath.empty()) holder->label = Resources::Load<TextAsset>(labelPath);
            root->AddComponent<Recorder>(&journal, "box");
            return root;
        });
    }

    fs::path base;
    // Counts runs of the builders across all registered boxes, so a cached template leaves it
    // unchanged.
    int builds = 0;
    std::vector<std::string> journal;
};

TEST_F(ResourcesTest, LoadsFilesByPathWithoutExtensionOnceEach) {
    Write("Notes/Hello.txt", "hello");
    Write("Characters/Character3.json", R"({"index": 3})");

    Ref<TextAsset> note = Resources::Load<TextAsset>("Notes/Hello");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "hello");
    EXPECT_EQ(note->name, "Hello");
    Ref<Preset> preset = Resources::Load<Preset>("Characters/Character3");
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->index, 3);
    // Loading again yields the same object, not an equal copy.
    EXPECT_EQ(Resources::Load<Preset>("Characters/Character3"), preset);
    EXPECT_EQ(Resources::Load<TextAsset>("Characters/Character3")->text(), R"({"index": 3})")
        << "any file reads as text, beside its record";
}

TEST_F(ResourcesTest, MissingMistypedOrBrokenAssetsGiveNullAndSayWhy) {
    Write("Notes/Hello.txt", "hello");
    Write("Characters/Broken.json", R"({"index": )");
    Write("Characters/Misshapen.json", R"({"index": "three"})");
    RegisterBox("Props/Box");
    // loadsNull performs the load and reports whether it came back empty; logged is the part of
    // the message that must explain it.
    struct Case {
        const char* what;
        std::function<bool()> loadsNull;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing", [] { return !Resources::Load<Preset>("Characters/Nobody"); },
         "nothing at 'Characters/Nobody'"},
        {"file of another type", [] { return !Resources::Load<Preset>("Notes/Hello"); },
         "'Notes/Hello' is not a"},
        {"template asked as data", [] { return !Resources::Load<TextAsset>("Props/Box"); },
         "'Props/Box' is not a"},
        {"template without the component",
         [] { return !Resources::Load<AsyncLoader>("Props/Box"); },
         "template 'Props/Box' is not a"},
        {"type without loader", [] { return !Resources::Load<Unregistered>("Notes/Hello"); },
         "no loader for"},
        {"malformed JSON", [] { return !Resources::Load<Preset>("Characters/Broken"); },
         "'Characters/Broken.json' is not valid JSON"},
        {"JSON of the wrong shape", [] { return !Resources::Load<Preset>("Characters/Misshapen"); },
         "'Characters/Misshapen.json' does not fit its record"},
    };
    for (const Case& each : cases) {
        // Comparing the count before and after catches a failure that is reported twice, or not at
        // all.
        size_t before = log().lines.size();
        EXPECT_TRUE(each.loadsNull()) << each.what;
        EXPECT_TRUE(log().Contains(each.logged)) << each.what;
        EXPECT_EQ(log().lines.size(), before + 1) << each.what << ": one line says it all";
    }
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
    Write("Inside/Note.txt", "inside");
    // The explicit length keeps the null character inside the string: 11 characters before it, the
    // null itself and 16 after make 28. Without it the string would end at "Inside/Note", a valid
    // path.
    const std::vector<std::string> refused = {
        "../secret",
        "Inside/../../secret",
        (base / "secret").string(),
        std::string("Inside/Note\0/../../../secret", 28),
        "",
        "Inside//Note",
    };
    for (const std::string& path : refused) {
        EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
        auto request = Resources::LoadAsync<TextAsset>(path);
        // Even a refused request is looked at after a frame, as a waiting coroutine would do.
        Step();
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->asset()) << path;
    }
    // Each path is tried once directly and once asynchronously, so six paths must give twelve
    // lines.
    EXPECT_EQ(log().Count("refused path"), 2 * static_cast<int>(refused.size()));
    // A plain path to the same file still loads, so the refusals above aren't due to a broken
    // root.
    EXPECT_TRUE(Resources::Load<TextAsset>("Inside/Note"));
}

TEST_F(ResourcesTest, TemplateIsBuiltOnceInertAndInstantiatedWithInnerRefsRemapped) {
    Write("Labels/Fragile.txt", "fragile");
    RegisterBox("Props/Box", "Labels/Fragile");

    Ref<GameObject> box = Resources::Load<GameObject>("Props/Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(Resources::Load<GameObject>("Props/Box"), box);
    // Asking for a component returns the one on the cached template, so three loads so far have
    // cost one build.
    EXPECT_EQ(Resources::Load<Holder>("Props/Box"), box->GetComponent<Holder>());
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(box->activeInHierarchy());
    EXPECT_EQ(box->scene(), nullptr);
    Step();
    EXPECT_TRUE(journal.empty()) << "a template gets no callbacks";

    GameObject* copy = Instantiate(*box);
    auto* copied = copy->GetComponent<Holder>();
    EXPECT_TRUE(copy->activeInHierarchy());
    Transform* lid = copy->transform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    // The copy's reference must lead to the copy's own lid; had it been copied as it was, it would
    // still point into the template.
    EXPECT_EQ(copied->lid.get(), &lid->gameObject());
    EXPECT_NE(copied->lid, box->GetComponent<Holder>()->lid);
    EXPECT_EQ(copied->label, Resources::Load<TextAsset>("Labels/Fragile"));
    // No frame runs between Instantiate and this check, so both callbacks came from Instantiate
    // itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"box.Awake", "box.OnEnable"}));
}

TEST_F(ResourcesTest, AsyncLoadsCompleteOnTheNextFrameWithTheSameAsset) {
    Write("Characters/Character1.json", R"({"index": 1})");
    Write("Characters/Character2.json", R"({"index": 2})");
    RegisterBox("Props/Box");

    auto first = Resources::LoadAsync<Preset>("Characters/Character1");
    // A second request for a path still in flight must end with the same object as the first.
    auto second = Resources::LoadAsync<Preset>("Characters/Character1");
    auto box = Resources::LoadAsync<GameObject>("Props/Box");
    auto missing = Resources::LoadAsync<Preset>("Characters/Nobody");
    auto other = Resources::LoadAsync<Preset>("Characters/Character2");
    // This direct load overtakes the pending request for the same file. When the request completes
    // it has to hand out this object and not a second copy.
    Ref<Preset> loadedMeanwhile = Resources::Load<Preset>("Characters/Character2");
    EXPECT_FALSE(first->isDone() || second->isDone() || box->isDone() || missing->isDone());
    EXPECT_EQ(builds, 0) << "templates are built on the main thread, at completion";

    Step();
    ASSERT_TRUE(first->isDone() && second->isDone() && box->isDone() && missing->isDone());
    ASSERT_TRUE(first->asset());
    EXPECT_EQ(first->asset()->index, 1);
    EXPECT_EQ(second->asset(), first->asset());
    EXPECT_EQ(Resources::Load<Preset>("Characters/Character1"), first->asset());
    EXPECT_EQ(other->asset(), loadedMeanwhile);
    ASSERT_TRUE(box->asset());
    EXPECT_EQ(box->asset()->name, "Box");
    // A failed request also counts as done, with an empty asset, so code awaiting it isn't left
    // hanging.
    EXPECT_FALSE(missing->asset());
    EXPECT_TRUE(log().Contains("nothing at 'Characters/Nobody'"));
}

TEST_F(ResourcesTest, CoroutineAwaitsALoadStartedInAFrame) {
    Write("Notes/Hello.txt", "hello");
    auto* loader = Make("loader")->AddComponent<AsyncLoader>();
    // Setting the path after AddComponent is early enough because Start reads it, when the frames
    // begin to run.
    loader->path = "Notes/Hello";

    ASSERT_TRUE(RunUntil([&] { return loader->doneFrame >= 0; }, 1.0f));
    ASSERT_TRUE(loader->loaded);
    EXPECT_EQ(loader->loaded->text(), "hello");
    // Strictly greater: the await has to cross at least one frame boundary even for a small file.
    EXPECT_GT(loader->doneFrame, loader->startedFrame);
}

TEST_F(ResourcesTest, UnloadReleasesWhatNothingReferencesAndRebuildsTemplatesOnDemand) {
    Write("Notes/Kept.txt", "kept");
    Write("Notes/Dropped.txt", "dropped");
    Write("Notes/HeldByRequest.txt", "held");
    Write("Labels/Fragile.txt", "fragile");
    RegisterBox("Props/Unused", "Labels/Fragile");
    RegisterBox("Props/Used");
    RegisterBox("Props/Copied");

    Ref<TextAsset> kept = Resources::Load<TextAsset>("Notes/Kept");
    // The temporary Ref dies with this statement. The handle doesn't keep the asset alive; it just
    // lets the test ask later whether the asset still exists.
    ObjectHandle dropped = Resources::Load<TextAsset>("Notes/Dropped").handle();
    auto request = Resources::LoadAsync<TextAsset>("Notes/HeldByRequest");
    Step();
    // The template Props/Unused loads this label too when it is built below, and its Holder then
    // keeps a Ref to it. One unload must release both the template and the label.
    ObjectHandle label = Resources::Load<TextAsset>("Labels/Fragile").handle();
    ObjectHandle unused = Resources::Load<GameObject>("Props/Unused").handle();
    ObjectHandle copied;
    GameObject* instance = nullptr;
    {
        // The inner scope drops the Ref to the template before the unload, leaving the instance as
        // the only trace of it.
        Ref<GameObject> box = Resources::Load<GameObject>("Props/Copied");
        copied = box.handle();
        instance = Instantiate(*box);
    }
    // A Ref to a component is enough to keep its whole template.
    Ref<Holder> used = Resources::Load<Holder>("Props/Used");
    EXPECT_EQ(builds, 3);

    auto unload = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(unload->isDone());
    EXPECT_TRUE(Object::Resolve(dropped)) << "released at the start of a later frame";
    Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(kept);
    EXPECT_TRUE(request->asset());
    EXPECT_TRUE(used);
    EXPECT_FALSE(Object::Resolve(dropped));
    EXPECT_FALSE(Object::Resolve(unused)) << "its own Ref to its lid does not keep it";
    EXPECT_FALSE(Object::Resolve(label)) << "released with the template that held it";
    EXPECT_FALSE(Object::Resolve(copied)) << "an instance does not keep its template";
    // The instance's Holder points at the instance's own lid, so it stays valid after the template
    // is gone.
    EXPECT_TRUE(instance->GetComponent<Holder>()->lid);

    Ref<GameObject> rebuilt = Resources::Load<GameObject>("Props/Unused");
    ASSERT_TRUE(rebuilt);
    // Three builds came before the unload; the fourth shows that the released template was made
    // anew from its registered builder.
    EXPECT_EQ(builds, 4);
    EXPECT_EQ(Resources::Load<Holder>("Props/Used"), used) << "not rebuilt while in use";
}

}  // namespace
}  // namespace engine::testing
