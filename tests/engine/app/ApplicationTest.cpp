/*
 * Runs the application headless on a data folder of its own and checks the frames played, the
 * status returned and the store left behind. The scene functions attach small components that
 * count updates or quit, so the run is observed from inside.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/storage/Prefs.h"
#include "tests/support/SqliteIntegrity.h"
#include "tests/support/TempPath.h"

namespace engine {
namespace {

std::filesystem::path FreshFolder(const char* name) {
    // Clears the path of earlier leftovers; the folder does not exist on return.
    auto folder = testing::UniqueTempPath(name);
    std::filesystem::remove_all(folder);
    return folder;
}

struct Counter : Behaviour {
    // Static, so that the count can still be read after the application and its scene are gone.
    static inline int updates = 0;
    void Update() override { ++updates; }
};

TEST(ApplicationTest, HeadlessRunPlaysTheFirstSceneForTheGivenSecondsAndLeavesASoundStore) {
    auto folder = FreshFolder("doorkeeper-app-test");
    ApplicationOptions options;
    options.headless = true;
    options.seconds = 2.0;
    options.seed = 3;
    options.dataDir = folder.string();
    options.prefs = {{"Level", 12}, {"isTutorial", 0}};
    Counter::updates = 0;
    int levelSeenByTheScene = -1;
    {
        Application application(options,
                                {{"First", [&] {
                                      levelSeenByTheScene = Prefs::GetInt("Level", 1);
                                      GameObject::Create("counter")->AddComponent<Counter>();
                                  }}});
        ASSERT_TRUE(application.ok());
        EXPECT_EQ(application.Run(nullptr), 0);
        // Two seconds at 60 frames a second.
        EXPECT_EQ(application.world().clock().frameCount, 120);
    }
    EXPECT_EQ(levelSeenByTheScene, 12) << "--pref values are stored before the first scene";
    EXPECT_EQ(Counter::updates, 119) << "the scene loads at the end of frame 1";
    // The application was destroyed at the end of the block above, so this checks the file as it
    // was left on disk.
    EXPECT_EQ(testing::SqliteIntegrityCheck(folder / "store.sqlite"), "ok");
    std::filesystem::remove_all(folder);
}

TEST(ApplicationTest, QuitEndsTheRunWithItsStatus) {
    auto folder = FreshFolder("doorkeeper-app-quit-test");
    ApplicationOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    struct Quitter : Behaviour {
        void Update() override {
            // No running time is set in the options, so it is this call that ends the run, within
            // the fifth frame.
            if (Time::frameCount() == 5) Application::Current()->Quit(3);
        }
    };
    Application application(options,
                            {{"First", [] { GameObject::Create("q")->AddComponent<Quitter>(); }}});
    EXPECT_EQ(application.Run(nullptr), 3);
    EXPECT_EQ(application.world().clock().frameCount, 5);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
