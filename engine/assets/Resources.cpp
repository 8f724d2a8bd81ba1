/*
 * Forwards the static resource calls to the ResourceSystem of the World that is current at the
 * moment of the call, so loaders, templates, cached assets and the root folder set under one World
 * do not carry over to another. The header's typed functions have already reduced T to an
 * AssetType or to a function returning Object. ParseJson alone touches no cache: it runs inside a
 * JSON loader and turns library exceptions into null.
 */
#include "engine/assets/Resources.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ResourceSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

ResourceSystem& Cache() {
    return World::Current().System<ResourceSystem>();
}

}  // namespace

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    return Cache().UnloadUnusedAssets();
}

void Resources::SetRoot(std::filesystem::path root) {
    Cache().folder().setRoot(std::move(root));
}

std::filesystem::path Resources::root() {
    return Cache().folder().root();
}

void Resources::RegisterTemplate(std::string_view path, TemplateBuilder builder) {
    Cache().RegisterTemplate(path, std::move(builder));
}

Object* Resources::LoadObject(std::string_view path, const AssetType& type) {
    return Cache().Load(path, type);
}

void Resources::LoadObjectAsync(std::string_view path, const AssetType& type,
                                std::function<void(Object*)> finish) {
    Cache().LoadAsync(path, type, std::move(finish));
}

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions,
                          ObjectLoad load) {
    Cache().RegisterLoader(type, std::move(extensions), std::move(load));
}

std::unique_ptr<Object> Resources::ParseJson(const AssetFile& file, const JsonParse& parse) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(file.bytes);
    } catch (const nlohmann::json::parse_error& error) {
        Log::Error("Resources: '{}' is not valid JSON: {}", file.fileName, error.what());
        return nullptr;
    }
    // A separate try, so the log tells malformed text from valid JSON of the wrong shape, such as
    // a string read as a number. Exceptions of other kinds pass through to the caller.
    try {
        return parse(document);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("Resources: '{}' does not fit its record: {}", file.fileName, error.what());
        return nullptr;
    }
}

}  // namespace engine
