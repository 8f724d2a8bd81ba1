/*
 * Passes scene requests on to the current World. Loading by name first turns the name into a build
 * index and then takes the same path as loading by index.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Returns the negative index after logging, so callers only have to skip the load.
int IndexOrLog(const std::string& name) {
    int index = World::Current().BuildIndexOf(name);
    if (index < 0)
        Log::Error("Scene '{}' couldn't be loaded because it is not in the build list", name);
    return index;
}

}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    World::Current().LoadScene(buildIndex);
}

void SceneManager::LoadScene(const std::string& name) {
    if (int index = IndexOrLog(name); index >= 0) LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return World::Current().LoadSceneAsync(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = IndexOrLog(name);
    // An unknown name gives a null operation, which callers must check before using it.
    return index < 0 ? nullptr : LoadSceneAsync(index);
}

Scene& SceneManager::GetActiveScene() {
    return World::Current().activeScene();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(World::Current().buildList().size());
}

}  // namespace engine
