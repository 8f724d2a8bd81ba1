/*
 * Reads named JSON files from one configuration folder, opening the file again on each call, so an
 * edit is seen by the next Load. Bad names, missing files and bad JSON are logged and give an
 * empty object, which String turns into the caller's fallback.
 */
#include "sdk/core/SdkConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace sdk {

namespace {

// Relies on Linux's /proc; where the link cannot be read, the empty path makes DefaultRoot use the
// source folder.
std::filesystem::path ThisExecutable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

std::string& RootPath() {
    // Worked out once, on first use; SetRoot then overwrites it.
    static std::string root = SdkConfig::DefaultRoot(ThisExecutable());
    return root;
}

// Without dots or slashes a name cannot leave the folder: "analytics" passes, "../analytics" and
// "analytics.json" do not.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string SdkConfig::DefaultRoot(const std::filesystem::path& executable) {
    std::error_code error;
    std::filesystem::path beside = executable.parent_path() / "config";
    // The error_code overload returns false on failure instead of throwing.
    if (!executable.empty() && std::filesystem::is_directory(beside, error)) return beside.string();
    return DOORKEEPER_SOURCE_CONFIG_DIR;
}

void SdkConfig::SetRoot(const std::string& directory) {
    RootPath() = directory;
}

const std::string& SdkConfig::Root() {
    return RootPath();
}

nlohmann::json SdkConfig::Load(const std::string& name) {
    if (!IsPlainName(name)) {
        engine::Log::Error("Configuration name '{}' is not a plain name", name);
        return nlohmann::json::object();
    }
    std::string path = RootPath() + "/" + name + ".json";
    std::ifstream file(path);
    if (!file) {
        engine::Log::Error("Configuration file {} is missing", path);
        return nlohmann::json::object();
    }
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error("Configuration file {} is not a JSON object", path);
        return nlohmann::json::object();
    }
    return parsed;
}

std::string SdkConfig::String(const std::string& name, const std::string& pointer,
                              const std::string& fallback) {
    nlohmann::json config = Load(name);
    try {
        // Both a malformed pointer and a missing key throw here and give the fallback, unlogged;
        // so does a value that is not a string, such as 5, without throwing.
        const nlohmann::json& value = config.at(nlohmann::json::json_pointer(pointer));
        return value.is_string() ? value.get<std::string>() : fallback;
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

}  // namespace sdk
