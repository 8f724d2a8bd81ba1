#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;

// One entry of the build list: a scene's name and the builder that creates its objects.
struct SceneEntry {
    std::string name;
    std::function<void()> build;
};

// The running game: scenes, the lifecycle of every object, the frame order, the clock,
// coroutines and the engine's frame systems. There is one at a time; runners and tests make it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    Clock& clock() { return clock_; }
    ComponentRegistry& components() { return components_; }
    CoroutineScheduler& coroutines() { return *coroutines_; }

    // [SECTION] frame
    // Runs one frame of `unscaledDeltaTime` real seconds, in the engine's fixed order.
    void Frame(float unscaledDeltaTime);
    void Render();

    // The system of type T, made on first use; it lives until the world ends.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // [SECTION] scenes
    void SetBuildList(std::vector<SceneEntry> scenes);
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    int BuildIndexOf(const std::string& name) const;
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    // Replaces the active scene at the end of this frame.
    void LoadScene(int buildIndex);
    // Builds the scene on the next frame and activates it once allowSceneActivation is true.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    Event<Scene&> sceneLoaded;

    // [SECTION] objects
    GameObject* CreateGameObject(std::string name, Transform* parent);
    // A root that belongs to no scene (a template): it stays inactive in the hierarchy.
    std::unique_ptr<GameObject> CreateDetached(std::string name);
    GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays);
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject& object);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // [SECTION] application events, sent to every live behaviour
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // [SECTION] engine internals
    std::unique_ptr<GameObject> DetachFromOwner(GameObject& object);
    void AdoptAsRoot(std::unique_ptr<GameObject> object, Scene* scene);
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void QueueStart(Component& component);
    Scene* sceneForNewObjects();

private:
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;  // null for LoadScene
        std::unique_ptr<Scene> scene;               // built, waiting for activation
    };
    struct DelayedDestroy {
        ObjectHandle object;
        double due;
    };
    struct PendingStart {
        ObjectHandle component;
        int queuedFrame;
    };

    void RunFixedSteps();
    void RunStarts();
    void RunUpdates(void (Behaviour::*callback)());
    void FlushDestroyQueue();
    void DestroyGameObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CompactBehaviours();
    void ProcessSceneLoads();
    std::unique_ptr<Scene> BuildScene(int buildIndex);
    void ActivateScene(std::unique_ptr<Scene> scene);
    void UnloadScene(Scene& scene);
    std::unique_ptr<GameObject> CloneHierarchy(const GameObject& original,
                                               std::unordered_map<const Object*, Object*>& copies);
    template <class Fn>
    void ForEachLiveBehaviour(Fn&& fn);
    // In the active or the persistent scene (not a template, not a scene still loading), and
    // active in the hierarchy unless inactive ones count.
    bool IsFindable(const Component& component, bool includeInactive) const;

    Clock clock_;
    ComponentRegistry components_;
    double fixedAccumulator_ = 0.0;
    std::unique_ptr<CoroutineScheduler> coroutines_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::unordered_map<std::type_index, FrameSystem*> systemsByType_;

    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    Scene* buildingScene_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;

    std::vector<Behaviour*> behaviours_;
    int behaviourHoles_ = 0;
    std::vector<PendingStart> pendingStarts_;
    std::vector<PendingStart> startBatch_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
};

// [SECTION] the object functions game code calls

GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original,
                                                        Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original.gameObject(), parent);
    return copy->GetComponent<T>();
}
// Destruction takes effect at the end of the frame (or `delaySeconds` of game time later).
void Destroy(Object* object, float delaySeconds = 0.0f);
template <class T>
void Destroy(const Ref<T>& object, float delaySeconds = 0.0f) {
    Destroy(static_cast<Object*>(object.get()), delaySeconds);
}
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject& object);

// [SECTION] templates

template <class T>
T& World::System() {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    if (it != systemsByType_.end()) return static_cast<T&>(*it->second);
    auto system = std::make_unique<T>();
    T& result = *system;
    systemsByType_[std::type_index(typeid(T))] = system.get();
    systems_.push_back(std::move(system));
    return result;
}

template <class T>
T* World::FindSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    components_.ForEach<T>([&](const Component& component, T& each) {
        if (IsFindable(component, includeInactive)) found = &each;
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    components_.ForEach<T>([&](const Component& component, T& each) {
        if (IsFindable(component, includeInactive)) found.push_back(&each);
        return true;
    });
    return found;
}

}  // namespace engine
