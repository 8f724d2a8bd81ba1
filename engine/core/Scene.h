#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A set of root objects that are loaded, activated and unloaded together.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Objects of a scene that is still being built get no callbacks until it is activated.
    bool isActivated() const { return activated_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

    // Engine internals.
    void AdoptRoot(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    int IndexOfRoot(const GameObject* root) const;
    void MoveRoot(GameObject* root, int index);
    void setActivated(bool value) { activated_ = value; }
    std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }

private:
    std::string name_;
    int buildIndex_;
    bool activated_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
