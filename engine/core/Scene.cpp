/*
 * Owns the root objects in an ordered list. AdoptRoot takes ownership, ReleaseRoot hands it back,
 * and MoveRoot reorders by releasing and inserting again.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here because destroying the roots needs the complete GameObject type, which the header
// only declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(roots_.size());
    for (const auto& root : roots_)
        result.push_back(root.get());
    return result;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root, int index) {
    root->SetSceneRecursive(this);
    // An index out of range appends, including the default -1.
    if (index < 0 || index > rootCount()) index = rootCount();
    roots_.insert(roots_.begin() + index, std::move(root));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
    int index = IndexOfRoot(root);
    assert(index >= 0 && "ReleaseRoot: the object is not a root of this scene");
    // Ownership moves out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(roots_[index]);
    roots_.erase(roots_.begin() + index);
    return owned;
}

int Scene::IndexOfRoot(const GameObject* root) const {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::MoveRoot(GameObject* root, int index) {
    std::unique_ptr<GameObject> owned = ReleaseRoot(root);
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C. Unlike
    // in AdoptRoot, a negative index means the front.
    roots_.insert(roots_.begin() + std::clamp(index, 0, rootCount()), std::move(owned));
}

}  // namespace engine
