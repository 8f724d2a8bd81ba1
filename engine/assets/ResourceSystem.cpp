#include "engine/assets/ResourceSystem.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/assets/AssetPath.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Live Refs to the hierarchy's objects, its own included.
int HierarchyRefs(const GameObject& object) {
    int refs = object.refCount();
    for (const auto& component : object.components())
        refs += component->refCount();
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        refs += HierarchyRefs(transform.GetChild(i)->gameObject());
    return refs;
}

// Removes and returns, in order, what was asked for before frame `now`.
template <class Pending>
std::vector<Pending> TakeDue(std::vector<Pending>& pending, int now) {
    auto later = std::stable_partition(pending.begin(), pending.end(), [now](const Pending& each) {
        return each.requestedFrame < now;
    });
    std::vector<Pending> due(std::make_move_iterator(pending.begin()),
                             std::make_move_iterator(later));
    pending.erase(pending.begin(), later);
    return due;
}

std::string WithoutLeadingDot(std::string extension) {
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    return extension;
}

}  // namespace

ResourceSystem::ResourceSystem() {
    RegisterLoader(typeid(TextAsset), {AssetFolder::kAnyExtension},
                   [](const AssetFile& file) -> std::unique_ptr<Object> {
                       return std::make_unique<TextAsset>(file.bytes);
                   });
}

ResourceSystem::~ResourceSystem() {
    // Templates may hold data assets; they go first.
    for (auto& [path, entry] : templates_)
        entry.root.reset();
    assets_.clear();
}

// [SECTION] loading

Object* ResourceSystem::Load(std::string_view path, const AssetType& type) {
    if (!AssetPath::Check(path)) return nullptr;
    std::string key(path);
    if (Object* cached = FindCached(key, type)) return cached;
    if (type.fromTemplate && templates_.contains(key)) return LoadTemplate(key, type);
    const Loader* loader = FindLoader(type);
    std::optional<fs::path> file = loader ? folder_.Find(key, loader->extensions) : std::nullopt;
    if (!file) {
        ReportNotFound(key, type);
        return nullptr;
    }
    return Adopt(key, type, *file, FileReader::ReadAll(*file));
}

Object* ResourceSystem::FindCached(const std::string& path, const AssetType& type) const {
    auto it = assets_.find(path);
    if (it == assets_.end()) return nullptr;
    for (const auto& asset : it->second) {
        if (Object* found = type.cast(asset.get())) return found;
    }
    return nullptr;
}

Object* ResourceSystem::LoadTemplate(const std::string& path, const AssetType& type) {
    if (!templates_.at(path).root && !BuildTemplate(path)) return nullptr;
    Object* found = type.cast(templates_.at(path).root.get());
    if (found == nullptr) Log::Warning("Resources: template '{}' is not a {}", path, type.name);
    return found;
}

bool ResourceSystem::BuildTemplate(const std::string& path) {
    // Elements of an unordered_map stay put while builders register or load other templates.
    Template& entry = templates_.at(path);
    if (entry.building) {
        Log::Error("Resources: template '{}' loads itself while it is being built", path);
        return false;
    }
    entry.building = true;
    TemplateBuilder builder = entry.builder;
    std::unique_ptr<GameObject> root = builder();
    entry.building = false;
    if (!root) {
        Log::Warning("Resources: the builder of template '{}' made nothing", path);
        return false;
    }
    // Nothing outside can point into the fresh hierarchy yet: every Ref now is its own.
    entry.ownRefs = HierarchyRefs(*root);
    entry.root = std::move(root);
    return true;
}

Object* ResourceSystem::Adopt(const std::string& path, const AssetType& type, const fs::path& file,
                              const std::optional<std::string>& bytes) {
    // Another load of the same path may have finished first: one path, one asset.
    if (Object* cached = FindCached(path, type)) return cached;
    std::string fileName = folder_.RelativeName(file);
    if (!bytes) {
        Log::Error("Resources: could not read '{}'", fileName);
        return nullptr;
    }
    // Copied: a loader may register loaders while it runs.
    LoadFunction load = FindLoader(type)->load;
    // A loader that refuses a file has said why, naming it: one line per bad file.
    std::unique_ptr<Object> asset = load(AssetFile{path, fileName, *bytes});
    if (!asset) return nullptr;
    if (asset->name.empty()) asset->name = fs::path(path).filename().string();
    Object* found = type.cast(asset.get());
    assert(found != nullptr && "a loader registered for T must make a T");
    assets_[path].push_back(std::move(asset));
    return found;
}

void ResourceSystem::ReportNotFound(const std::string& path, const AssetType& type) {
    if (!type.fromTemplate && FindLoader(type) == nullptr) {
        Log::Warning("Resources: no loader for {} (asked for '{}')", type.name, path);
    } else if (templates_.contains(path) || assets_.contains(path) || folder_.Exists(path)) {
        Log::Warning("Resources: '{}' is not a {}", path, type.name);
    } else {
        Log::Warning("Resources: nothing at '{}'", path);
    }
}

const ResourceSystem::Loader* ResourceSystem::FindLoader(const AssetType& type) const {
    auto it = loaders_.find(type.type);
    return it == loaders_.end() ? nullptr : &it->second;
}

void ResourceSystem::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                                    LoadFunction load) {
    assert(load && "RegisterLoader: give a load function");
    std::transform(extensions.begin(), extensions.end(), extensions.begin(), WithoutLeadingDot);
    loaders_.insert_or_assign(type, Loader{std::move(extensions), std::move(load)});
}

void ResourceSystem::RegisterTemplate(std::string_view path, TemplateBuilder builder) {
    assert(builder && "RegisterTemplate: give a builder");
    if (!AssetPath::Check(path)) return;
    // Scenes register their templates each time they are built; a built one stays in use.
    templates_[std::string(path)].builder = std::move(builder);
}

// [SECTION] asynchronous loads and unloads

void ResourceSystem::LoadAsync(std::string_view path, const AssetType& type, Finisher finish) {
    PendingLoad load{std::string(path), &type, Time::frameCount()};
    load.finish = std::move(finish);
    load.refused = !AssetPath::Check(path);
    bool needsFile = !load.refused && FindCached(load.path, type) == nullptr &&
                     !(type.fromTemplate && templates_.contains(load.path));
    if (const Loader* loader = needsFile ? FindLoader(type) : nullptr) {
        if (auto file = folder_.Find(load.path, loader->extensions)) {
            load.file = *file;
            load.bytes = SubmitRead(*file);
        }
    }
    pending_.push_back(std::move(load));
}

FileReader::Result ResourceSystem::SubmitRead(const fs::path& file) {
    auto [it, added] = reads_.try_emplace(file.string());
    if (added) it->second = reader_.Submit(file);
    return it->second;
}

Object* ResourceSystem::FinishPending(PendingLoad& load) {
    if (load.refused) return nullptr;
    // Cached, a template, or not there: the main-thread load answers at once.
    if (!load.bytes.valid()) return Load(load.path, *load.type);
    reads_.erase(load.file.string());
    return Adopt(load.path, *load.type, load.file, load.bytes.get());
}

std::shared_ptr<AsyncOperation> ResourceSystem::UnloadUnusedAssets() {
    int now = Time::frameCount();
    if (unloads_.empty() || unloads_.back().requestedFrame != now) {
        unloads_.push_back({now, std::make_shared<AsyncOperation>()});
    }
    return unloads_.back().operation;
}

void ResourceSystem::PreFrame() {
    int now = Time::frameCount();
    // Loads first, so that an unload in the same frame sees the assets their requests now hold.
    for (PendingLoad& load : TakeDue(pending_, now)) {
        Object* asset = FinishPending(load);
        load.finish(asset);
    }
    std::vector<PendingUnload> dueUnloads = TakeDue(unloads_, now);
    if (dueUnloads.empty()) return;
    ReleaseUnused();
    for (PendingUnload& unload : dueUnloads)
        unload.operation->Complete();
}

void ResourceSystem::ReleaseUnused() {
    // Releasing one asset can leave another unused (a record that held a template): repeat.
    for (;;) {
        std::vector<std::unique_ptr<Object>> released;
        for (auto& [path, list] : assets_) {
            for (auto& asset : list) {
                if (asset->refCount() == 0) released.push_back(std::move(asset));
            }
            std::erase(list, nullptr);
        }
        std::erase_if(assets_, [](const auto& entry) { return entry.second.empty(); });
        for (auto& [path, entry] : templates_) {
            if (entry.root && HierarchyRefs(*entry.root) <= entry.ownRefs) {
                released.push_back(std::move(entry.root));
            }
        }
        if (released.empty()) return;
        // Destroyed here, after the walk: their destructors may release further Refs.
    }
}

}  // namespace engine
