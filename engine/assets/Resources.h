#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Assets by path, for the current World. A path is relative and has no extension
// ("Characters/Character3"). Game objects and components come from templates registered by
// scene code; other types from files under the assets root, made by the loader registered for
// the type. Missing, refused or mistyped assets give null and a warning. Main thread only.
class Resources {
public:
    // [SECTION] loading
    template <class T>
    static Ref<T> Load(std::string_view path);
    // Completes at the start of a later frame; two loads of one path give the same asset.
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path);
    // Releases, at the start of the next frame, every cached asset no Ref points at, and every
    // built template nothing outside it points into (rebuilt on its next load).
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // [SECTION] sources
    // The folder data assets are read from; set it before the first load.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path root();

    // `builder` makes an inactive hierarchy outside any scene (World::CreateDetached); it runs on
    // the first load and again after the template was unloaded. Load<GameObject> gives its root,
    // Load<C> the root's component C; Instantiate copies it into the scene.
    using TemplateBuilder = std::function<std::unique_ptr<GameObject>()>;
    static void RegisterTemplate(std::string_view path, TemplateBuilder builder);

    // Files of these extensions ("json", or AssetFolder::kAnyExtension), tried in order, become
    // a T through `load`; null means the file is unusable, and `load` has logged why, naming the
    // file (AssetFile::fileName). A second loader for T replaces the first.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::unique_ptr<T>(const AssetFile&)> load);
    // A loader for T from ".json" files. Malformed JSON, or a document `parse` cannot read
    // (nlohmann::json exceptions), logs an error naming the file and loads nothing.
    template <class T>
    static void RegisterJsonLoader(std::function<std::unique_ptr<T>(const nlohmann::json&)> parse);

private:
    using ObjectLoad = std::function<std::unique_ptr<Object>(const AssetFile&)>;
    using JsonParse = std::function<std::unique_ptr<Object>(const nlohmann::json&)>;
    static Object* LoadObject(std::string_view path, const AssetType& type);
    static void LoadObjectAsync(std::string_view path, const AssetType& type,
                                std::function<void(Object*)> finish);
    static void AddLoader(std::type_index type, std::vector<std::string> extensions,
                          ObjectLoad load);
    static std::unique_ptr<Object> ParseJson(const AssetFile& file, const JsonParse& parse);
};

// [SECTION] templates

template <class T>
Ref<T> Resources::Load(std::string_view path) {
    return Ref<T>(static_cast<T*>(LoadObject(path, AssetType::Of<T>())));
}

template <class T>
std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<T>>();
    LoadObjectAsync(path, AssetType::Of<T>(),
                    [request](Object* asset) { request->Finish(static_cast<T*>(asset)); });
    return request;
}

template <class T>
void Resources::RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::unique_ptr<T>(const AssetFile&)> load) {
    static_assert(std::is_base_of_v<Object, T>, "assets are engine::Object subclasses");
    AddLoader(std::type_index(typeid(T)), std::move(extensions),
              [load = std::move(load)](const AssetFile& file) -> std::unique_ptr<Object> {
                  return load(file);
              });
}

template <class T>
void Resources::RegisterJsonLoader(std::function<std::unique_ptr<T>(const nlohmann::json&)> parse) {
    static_assert(std::is_base_of_v<Object, T>, "assets are engine::Object subclasses");
    AddLoader(std::type_index(typeid(T)), {"json"},
              [parse = std::move(parse)](const AssetFile& file) -> std::unique_ptr<Object> {
                  return ParseJson(
                      file, [&parse](const nlohmann::json& document) -> std::unique_ptr<Object> {
                          return parse(document);
                      });
              });
}

}  // namespace engine
