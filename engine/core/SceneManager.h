#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

// Scene loading by build index or name, as game code calls it.
class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
};

}  // namespace engine
