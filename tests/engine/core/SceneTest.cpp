/*
 * These tests load small scenes built by functions and check when the switch happens and what
 * survives it. SetUp registers the builders, a load request names one by index or name, and Step()
 * carries it out at the end of the frame. The journal receives the lifecycle calls of both the old
 * and the new scene, so it also shows the order between the two.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class SceneTest : public EngineTest {
public:
    std::vector<std::string> journal;
    // Registration only stores the builders; their objects appear when a scene is loaded. Loader
    // comes first and has index 0.
    void SetUp() override {
        AddScene("Loader", [this] { Make("loader")->AddComponent<Recorder>(&journal, "loader"); });
        AddScene("MainMenu", [this] { Make("menu")->AddComponent<Recorder>(&journal, "menu"); });
        AddScene("Game", [this] { Make("game"); });
    }
    // Looks at the roots of the active scene only, so a child would not be found.
    bool Has(const std::string& name) {
        for (GameObject* root : world().activeScene().GetRootGameObjects()) {
            if (root->name == name) return true;
        }
        return false;
    }
};

TEST_F(SceneTest, LoadByNameAndIndexReplacesTheActiveSceneAtTheEndOfTheFrame) {
    SceneManager::LoadScene(0);
    EXPECT_FALSE(Has("loader"));
    Step();
    EXPECT_TRUE(Has("loader"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loader");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    SceneManager::LoadScene("MainMenu");
    Step();
    EXPECT_FALSE(Has("loader"));
    EXPECT_TRUE(Has("menu"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "loader.OnDestroy"), journal.end());
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(7);
    // Both bad requests are reported at the call, without a Step(): one for an unknown name, one
    // for an index beyond the three scenes.
    EXPECT_EQ(log().Count("couldn't be loaded"), 2);
}

TEST_F(SceneTest, ObjectsMarkedToSurviveStayAcrossLoads) {
    SceneManager::LoadScene(0);
    Step();
    GameObject* service = Make("service");
    // Only the parent is marked below, so the child shows that the mark covers the whole subtree.
    // A Ref is needed because a raw pointer could not tell whether the object survived.
    Ref<GameObject> child = Make("child", &service->transform());
    DontDestroyOnLoad(*service);
    SceneManager::LoadScene(1);
    Step();
    EXPECT_TRUE(child);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(world().FindObjectOfType<Transform>() != nullptr, true);
}

TEST_F(SceneTest, AsyncLoadBuildsInTheBackgroundAndHoldsActivationUntilAllowed) {
    SceneManager::LoadScene(0);
    Step();
    journal.clear();
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync("MainMenu");
    // Must be set before the first Step(), or the load could activate in that frame.
    operation->allowSceneActivation = false;
    Step(5);
    // A held load stops at 0.9; the rest belongs to activation.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(Has("loader")) << "the old scene stays until activation";
    auto menuCalls = [&] {
        return std::count_if(journal.begin(), journal.end(),
                             [](const std::string& e) { return e.rfind("menu.", 0) == 0; });
    };
    EXPECT_EQ(menuCalls(), 0) << "objects of a held scene get no callbacks";
    journal.clear();
    operation->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(Has("menu"));
    EXPECT_FALSE(Has("loader"));
    // Takes the last four entries, or fewer if the journal is shorter, so the iterator never goes
    // before the beginning.
    std::vector<std::string> tail(journal.end() - std::min<size_t>(journal.size(), 4),
                                  journal.end());
    // The old scene is fully torn down before the first object of the new one wakes.
    EXPECT_EQ(tail, (std::vector<std::string>{"loader.OnDisable", "loader.OnDestroy", "menu.Awake",
                                              "menu.OnEnable"}));
}

}  // namespace
}  // namespace engine::testing
