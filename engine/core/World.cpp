/*
 * Owns the scenes and systems, advances the clock and runs one frame as a fixed sequence of
 * callbacks. Behaviours sit in a slot list that the update loops walk by index, so leaving the
 * list only empties a slot until CompactBehaviours closes the gaps after LateUpdate. Starts and
 * destructions wait in queues as handles, which lets an object die before its turn, and scene
 * loads wait in a queue handled near the end of the frame. Objects are owned by their parent
 * transform or by a scene's root list, and the free functions at the end pass on to the current
 * world.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Set by the constructor and cleared as the destructor's last step, so callbacks during teardown
// can still reach the world.
World* current = nullptr;
// With the default step of 0.02 s this allows 0.16 s of simulation per frame.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

World::World()
    : coroutines_(std::make_unique<CoroutineScheduler>()),
      activeScene_(std::make_unique<Scene>("Untitled", -1)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    assert(current == nullptr && "World: only one world may exist at a time");
    current = this;
    activeScene_->setActivated(true);
    persistentScene_->setActivated(true);
}

World::~World() {
    // Scenes go first so that OnDestroy still finds coroutines and systems alive.
    UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    pendingLoads_.clear();
    coroutines_->DestroyAll();
    // Systems last, in reverse order: components talk to them while they are torn down.
    systemsByType_.clear();
    while (!systems_.empty())
        systems_.pop_back();
    current = nullptr;
}

World& World::Current() {
    assert(current != nullptr &&
           "World::Current: create an engine::World first (runner or test fixture)");
    return *current;
}

World* World::TryCurrent() {
    return current;
}

bool World::IsFindable(const Component& component, bool includeInactive) const {
    const GameObject& object = component.gameObject();
    Scene* scene = object.scene();
    // Leaves out objects in no scene and those in a scene still being built.
    if (scene != activeScene_.get() && scene != persistentScene_.get()) return false;
    return includeInactive || object.activeInHierarchy();
}

// [SECTION] frame

void World::Frame(float unscaledDeltaTime) {
    // 1. The clock.
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = unscaledDeltaTime;
    clock_.unscaledTime += unscaledDeltaTime;
    // The cap applies before the scale: a 0.5 s frame at timeScale 2 gives 1/3 * 2, about 0.67 s.
    clock_.deltaTime = std::min(unscaledDeltaTime, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    // 2. Completions of outside work (loads, web requests, SDK answers).
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->PreFrame();
    // 3. Fixed steps: FixedUpdate, then the physics step and its contact callbacks.
    RunFixedSteps();
    // 4. Start of components that became live on an earlier frame.
    RunStarts();
    // 5. Update.
    clock_.updateSteps += 1;
    RunUpdates(&Behaviour::Update);
    // 6. Coroutines.
    coroutines_->ResumeReady();
    // 7. Tweens and delayed calls.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->AfterCoroutines();
    // 8. LateUpdate.
    RunUpdates(&Behaviour::LateUpdate);
    // 9. Destruction, then scene changes.
    FlushDestroyQueue();
    // Runs after the update loops because it moves entries they address by index. Slots emptied by
    // the scene change below wait for the next frame.
    CompactBehaviours();
    ProcessSceneLoads();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndOfFrame();
}

void World::Render() {
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();
}

void World::RunFixedSteps() {
    // Time is saved up and spent in whole steps: 0.05 s with a step of 0.02 s runs two and carries
    // 0.01 s over.
    fixedAccumulator_ += clock_.deltaTime;
    int steps = 0;
    // The 1e-9 lets a sum that rounding left just short of a step count as a full one.
    while (fixedAccumulator_ >= clock_.fixedDeltaTime - 1e-9 && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        ++steps;
        clock_.inFixedStep = true;
        clock_.fixedTime += clock_.fixedDeltaTime;
        RunUpdates(&Behaviour::FixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(clock_.fixedDeltaTime);
        clock_.inFixedStep = false;
    }
    // At the cap the rest is dropped: a 0.3 s frame runs 8 steps of 0.02 s and loses 0.14 s, so
    // fixedTime falls behind time.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;  // never spiral
}

void World::RunStarts() {
    startBatch_.clear();
    // Start may queue more components; swapping sends those to pendingStarts_ and leaves the list
    // being walked alone.
    std::swap(startBatch_, pendingStarts_);
    for (const PendingStart& pending : startBatch_) {
        // An entry queued in frame 7 goes back here during frame 7 and starts in frame 8 at the
        // earliest.
        if (pending.queuedFrame >= clock_.frameCount) {
            pendingStarts_.push_back(pending);
            continue;
        }
        auto* component = static_cast<Component*>(Object::Resolve(pending.component));
        // A component that is gone, already started or not enabled is dropped from the queue, not
        // kept for later.
        if (component == nullptr || component->started_ || !component->onEnableCalled_) continue;
        // Set before the call, so a second queue entry is skipped and nothing is written to the
        // component after Start.
        component->started_ = true;
        component->Start();
    }
}

void World::RunUpdates(void (Behaviour::*callback)()) {
    size_t end = behaviours_.size();  // behaviours that become live meanwhile wait a frame
    for (size_t i = 0; i < end; ++i) {
        Behaviour* behaviour = behaviours_[i];
        // Skips emptied slots and behaviours whose Start has not run.
        if (behaviour != nullptr && behaviour->started_) (behaviour->*callback)();
    }
}

// Unlike RunUpdates, also reaches behaviours that have not started.
template <class Fn>
void World::ForEachLiveBehaviour(Fn&& fn) {
    size_t end = behaviours_.size();
    for (size_t i = 0; i < end; ++i) {
        if (Behaviour* behaviour = behaviours_[i]) fn(*behaviour);
    }
}

void World::SendApplicationPause(bool paused) {
    ForEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    ForEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationQuit(); });
}

void World::RegisterBehaviour(Behaviour* behaviour) {
    // updateIndex_ is the slot number, negative while unregistered; registering twice therefore
    // changes nothing.
    if (behaviour->updateIndex_ >= 0) return;
    behaviour->updateIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(behaviour);
}

void World::UnregisterBehaviour(Behaviour* behaviour) {
    if (behaviour->updateIndex_ < 0) return;
    // Emptied, not erased: erasing would shift later slots under a loop in progress and make it
    // skip one.
    behaviours_[behaviour->updateIndex_] = nullptr;
    behaviour->updateIndex_ = -1;
    ++behaviourHoles_;
}

void World::CompactBehaviours() {
    if (behaviourHoles_ == 0) return;
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i)
        behaviours_[i]->updateIndex_ = static_cast<int>(i);
    behaviourHoles_ = 0;
}

void World::QueueStart(Component& component) {
    pendingStarts_.push_back({component.handle(), clock_.frameCount});
}

// [SECTION] destruction

void World::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) return;
    if (delaySeconds > 0.0f) {
        // Due in scaled time, so a timeScale of 0 holds the destruction back.
        delayedDestroys_.push_back({object->handle(), clock_.time + delaySeconds});
    } else {
        // The object stays alive until the next flush; keeping a handle, not a pointer, covers its
        // being destroyed earlier.
        destroyQueue_.push_back(object->handle());
    }
}

void World::FlushDestroyQueue() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (it->due <= clock_.time) {
            destroyQueue_.push_back(it->object);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; those go in this same flush.
    for (int round = 0; !destroyQueue_.empty() && round < 64; ++round) {
        std::vector<ObjectHandle> batch;
        // Callbacks push onto destroyQueue_, so it is emptied into a batch first. After 64 rounds
        // whatever is left waits for the next flush.
        std::swap(batch, destroyQueue_);
        for (ObjectHandle handle : batch)
            DestroyImmediate(Object::Resolve(handle));
    }
}

void World::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error(
                "Destroying the Transform of '{}' is not allowed; destroy the game object instead.",
                component->gameObject().name);
            return;
        }
        DestroyComponentNow(*component);
    } else {
        Log::Warning("Destroy: '{}' is neither a game object nor a component; its owner frees it.",
                     object->name);
    }
}

// Works in three passes: OnDisable for the tree, OnDestroy from the children up, then freeing.
// This method frees nothing until the callbacks have run, so OnDestroy can still reach its
// relatives.
void World::DestroyGameObjectNow(GameObject& object) {
    if (object.activeInHierarchy()) {
        // Leaves the hierarchy: OnDisable of everything below, as if deactivated.
        object.activeSelf_ = false;
        object.RefreshActiveInHierarchy();
    }
    std::function<void(GameObject&)> destroyTree = [&](GameObject& at) {
        Transform& transform = at.transform();
        for (int i = 0; i < transform.childCount(); ++i)
            destroyTree(transform.GetChild(i)->gameObject());
        for (size_t i = 0; i < at.components_.size(); ++i) {
            Component& component = *at.components_[i];
            // A component that never awoke gets no OnDestroy, and the flag goes up before the call
            // so a nested destroy can't repeat it.
            if (component.awoken_ && !component.destroyed_) {
                component.destroyed_ = true;
                component.OnDestroy();
            }
        }
    };
    destroyTree(object);
    std::unique_ptr<GameObject> owned = DetachFromOwner(object);
    owned.reset();
}

void World::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
        coroutines_->StopAllOwnedBy(behaviour);
    component.RunDisable(*this);
    if (component.awoken_ && !component.destroyed_) {
        component.destroyed_ = true;
        component.OnDestroy();
    }
    owner.RemoveComponentInstance(&component);
}

// [SECTION] objects

Scene* World::sceneForNewObjects() {
    // While BuildScene runs, new roots belong to the scene being built and not to the active one.
    return buildingScene_ ? buildingScene_ : activeScene_.get();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* created = object.get();
    if (parent != nullptr) {
        parent->AdoptChild(std::move(object));
        created->SetSceneRecursive(parent->gameObject().scene());
    } else {
        sceneForNewObjects()->AdoptRoot(std::move(object));
    }
    created->RefreshActiveInHierarchy();
    return created;
}

std::unique_ptr<GameObject> World::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

std::unique_ptr<GameObject> World::DetachFromOwner(GameObject& object) {
    // A child has a scene too, but its parent owns it, so the parent is checked first.
    if (Transform* parent = object.transform().parent()) return parent->ReleaseChild(&object);
    if (Scene* scene = object.scene()) return scene->ReleaseRoot(&object);
    assert(false && "DetachFromOwner: a detached root (a template) is owned by whoever made it");
    return nullptr;
}

void World::AdoptAsRoot(std::unique_ptr<GameObject> object, Scene* scene) {
    (scene ? scene : sceneForNewObjects())->AdoptRoot(std::move(object));
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (root.scene() == persistentScene_.get()) return;
    if (&root != &object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping '{}'", root.name);
    // Moves the whole tree from the root, even when a child was passed.
    persistentScene_->AdoptRoot(DetachFromOwner(root));
}

// Builds the copy outside any scene and records each original and its copy in copies, which
// Instantiate uses to redirect references.
std::unique_ptr<GameObject> World::CloneHierarchy(
    const GameObject& original, std::unordered_map<const Object*, Object*>& copies) {
    std::unique_ptr<GameObject> copy(new GameObject(original.name));
    copy->layer_ = original.layer_;
    copy->tag = original.tag;
    copy->activeSelf_ = original.activeSelf_;
    copies[&original] = copy.get();
    Transform& copiedTransform = copy->transform();
    copiedTransform.SetLocalPositionAndRotation(original.transform().localPosition(),
                                                original.transform().localRotation());
    copiedTransform.setLocalScale(original.transform().localScale());
    copies[&original.transform()] = &copiedTransform;
    // Starts at 1: slot 0 is the Transform, which the new object already has and whose pose is
    // copied above.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        const Component& component = *original.components_[i];
        std::unique_ptr<Component> clone = component.type().clone(component);
        if (!clone) {
            Log::Error("Instantiate: component {} of '{}' has no copy constructor and was left out",
                       component.type().name, original.name);
            continue;
        }
        // Recorded before the move, which leaves clone null.
        copies[&component] = clone.get();
        copy->AddComponentInstance(std::move(clone), component.type());
    }
    for (int i = 0; i < original.transform().childCount(); ++i) {
        copiedTransform.AdoptChild(
            CloneHierarchy(original.transform().GetChild(i)->gameObject(), copies));
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    std::vector<ObjectHandle*> copiedRefs;
    std::unordered_map<const Object*, Object*> copies;
    std::unique_ptr<GameObject> copy;
    {
        RefCopyRecorder recorder(copiedRefs);
        copy = CloneHierarchy(original, copies);
    }
    // References into the original now point into the copy; outside references stay.
    for (ObjectHandle* handle : copiedRefs) {
        auto it = copies.find(Object::Resolve(*handle));
        if (it != copies.end()) Ref<Object>::Repoint(handle, it->second->handle());
    }
    GameObject* result = copy.get();
    Vector3 worldPosition = original.transform().position();
    Quaternion worldRotation = original.transform().rotation();
    if (parent != nullptr) {
        parent->AdoptChild(std::move(copy));
        result->SetSceneRecursive(parent->gameObject().scene());
    } else {
        sceneForNewObjects()->AdoptRoot(std::move(copy));
    }
    // Under a parent with worldPositionStays false, the copied local pose counts from the new
    // parent. Otherwise position and rotation match the original in the world; scale is left as
    // the copied local scale.
    if (parent == nullptr || worldPositionStays)
        result->transform().SetPositionAndRotation(worldPosition, worldRotation);
    // Comes last so that callbacks set off by activation see the redirected references and the
    // pose set above.
    result->RefreshActiveInHierarchy();
    return result;
}

// [SECTION] scenes

void World::SetBuildList(std::vector<SceneEntry> scenes) {
    buildList_ = std::move(scenes);
}

int World::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error(
            "Scene with build index {} couldn't be loaded because it is not in the build list",
            buildIndex);
        return;
    }
    pendingLoads_.push_back({buildIndex, nullptr, nullptr});
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error(
            "Scene with build index {} couldn't be loaded because it is not in the build list",
            buildIndex);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({buildIndex, operation, nullptr});
    return operation;
}

std::unique_ptr<Scene> World::BuildScene(int buildIndex) {
    auto scene = std::make_unique<Scene>(buildList_[buildIndex].name, buildIndex);
    Scene* outer = buildingScene_;
    buildingScene_ = scene.get();
    buildList_[buildIndex].build();
    buildingScene_ = outer;
    return scene;
}

void World::UnloadScene(Scene& scene) {
    // Takes the last root afresh each time, so roots that OnDestroy adds or removes are handled;
    // it ends once none is left.
    while (scene.rootCount() > 0)
        DestroyGameObjectNow(*scene.roots().back());
}

void World::ActivateScene(std::unique_ptr<Scene> scene) {
    // Ends the old scene before it is replaced; for a plain load it has already been unloaded.
    UnloadScene(*activeScene_);
    activeScene_ = std::move(scene);
    activeScene_->setActivated(true);
    for (GameObject* root : activeScene_->GetRootGameObjects()) {
        // A callback may have moved a root to another scene, as DontDestroyOnLoad does.
        if (root->scene() == activeScene_.get()) root->RefreshActiveInHierarchy();
    }
    Log::Info("Scene '{}' loaded", activeScene_->name());
    sceneLoaded.Invoke(*activeScene_);
}

void World::ProcessSceneLoads() {
    // Only the oldest request runs; a later one waits for it.
    if (pendingLoads_.empty()) return;
    PendingLoad& load = pendingLoads_.front();
    if (!load.operation) {
        int index = load.buildIndex;
        pendingLoads_.erase(pendingLoads_.begin());
        // A plain load frees the old scene before building the new one; the async path builds
        // first and keeps the old one running until activation.
        UnloadScene(*activeScene_);
        ActivateScene(BuildScene(index));
        return;
    }
    if (!load.scene) {
        load.scene = BuildScene(load.buildIndex);
        load.operation->SetProgress(0.9f);
        return;  // activation no earlier than the next frame
    }
    // A load held back here stays at the front and keeps later requests waiting.
    if (!load.operation->allowSceneActivation) return;
    std::shared_ptr<AsyncOperation> operation = load.operation;
    std::unique_ptr<Scene> scene = std::move(load.scene);
    // Removed before activation, since callbacks there may queue another load.
    pendingLoads_.erase(pendingLoads_.begin());
    ActivateScene(std::move(scene));
    operation->Complete();
}

// [SECTION] free functions

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return World::Current().Instantiate(original, parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    GameObject* copy = World::Current().Instantiate(original, parent, false);
    // position and rotation are world values here, also under a parent.
    copy->transform().SetPositionAndRotation(position, rotation);
    return copy;
}

void Destroy(Object* object, float delaySeconds) {
    World::Current().Destroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    World::Current().DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
