#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetFolder.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/FileReader.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

// The resource cache of one World: the loaded assets (owned here), the template builders and
// their built hierarchies, the loaders by type, and the pump that finishes asynchronous loads
// and unloads at the start of a later frame. Reached through Resources.
class ResourceSystem : public FrameSystem {
public:
    using LoadFunction = std::function<std::unique_ptr<Object>(const AssetFile&)>;
    using TemplateBuilder = std::function<std::unique_ptr<GameObject>()>;
    // Receives the loaded asset (already of the requested type) or null.
    using Finisher = std::function<void(Object*)>;

    ResourceSystem();
    ~ResourceSystem() override;

    void PreFrame() override;

    AssetFolder& folder() { return folder_; }

    Object* Load(std::string_view path, const AssetType& type);
    void LoadAsync(std::string_view path, const AssetType& type, Finisher finish);
    void RegisterTemplate(std::string_view path, TemplateBuilder builder);
    void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                        LoadFunction load);
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

private:
    struct Loader {
        std::vector<std::string> extensions;
        LoadFunction load;
    };
    struct Template {
        TemplateBuilder builder;
        std::unique_ptr<GameObject> root;
        int ownRefs = 0;  // Refs the hierarchy holds to itself; more means someone uses it
        bool building = false;
    };
    struct PendingLoad {
        std::string path;
        const AssetType* type;
        int requestedFrame;
        bool refused = false;
        std::filesystem::path file;  // set when a read was submitted
        FileReader::Result bytes;
        Finisher finish;
    };

    struct PendingUnload {
        int requestedFrame;
        std::shared_ptr<AsyncOperation> operation;
    };

    Object* FindCached(const std::string& path, const AssetType& type) const;
    Object* LoadTemplate(const std::string& path, const AssetType& type);
    bool BuildTemplate(const std::string& path);
    Object* Adopt(const std::string& path, const AssetType& type, const std::filesystem::path& file,
                  const std::optional<std::string>& bytes);
    Object* FinishPending(PendingLoad& load);
    void ReportNotFound(const std::string& path, const AssetType& type);
    const Loader* FindLoader(const AssetType& type) const;
    FileReader::Result SubmitRead(const std::filesystem::path& file);
    void ReleaseUnused();

    AssetFolder folder_;
    FileReader reader_;
    std::unordered_map<std::type_index, Loader> loaders_;
    std::unordered_map<std::string, std::vector<std::unique_ptr<Object>>> assets_;
    std::unordered_map<std::string, Template> templates_;
    std::vector<PendingLoad> pending_;
    std::unordered_map<std::string, FileReader::Result> reads_;  // in flight, by file
    std::vector<PendingUnload> unloads_;
};

}  // namespace engine
