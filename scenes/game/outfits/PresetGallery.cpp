/*
 * Runs two authoring tools on one small stage: a row of visitors in consecutive presets, or a
 * single visitor whose preset is written back to a JSON file. ReadPresetOptions checks the command
 * line and keeps the result in one static settings object, which PresetToolChosen and BuildStage
 * read later, so the options must be read before the scene is built. BuildStage prepares the
 * loaders, wardrobe and visitor pool and gives the preset numbers to PresetStage. Its coroutine
 * then dresses the visitors and, when saving, ends the application.
 */
#include "scenes/game/outfits/PresetGallery.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LightingPreset.h"
#include "game/outfits/OutfitSystem.h"
#include "game/outfits/Pellow_CharacterObject.h"
#include "game/outfits/PresetJson.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/outfits/Wardrobe.h"
#include "scenes/game/visitors/VisitorBodies.h"

using namespace engine;

namespace {

// The help text and the header speak of FIRST+4, so they have to change along with this number.
constexpr int kGallerySize = 5;
constexpr float kSpacing = 0.95f;
constexpr float kDressedAfter = 2.0f;  // one frame and 0.1 s a stage, with room to settle

struct PresetToolSettings {
    bool gallery = false;
    int first = 0;
    bool save = false;
    int saveIndex = 0;
    std::string saveFile;
};

PresetToolSettings& Settings() {
    static PresetToolSettings settings;
    return settings;
}

// Accepts a whole non-negative number and nothing else. "3x" stops after one of two characters and
// fails, "-1" parses but is refused, and empty or too large text makes stoi throw. `index` may
// have been written even when the result is false.
bool ReadIndex(const std::string& text, int& index) {
    try {
        size_t used = 0;
        index = std::stoi(text, &used);
        return used == text.size() && index >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Takes visitors from the pool, stands them in a row facing the camera and dresses them.
class PresetStage : public Behaviour {
public:
    std::vector<int> presets;
    std::string saveFile;

    void Start() override { StartCoroutine(Run()); }

private:
    Coroutine Run() {
        std::vector<Ref<Visitor>> dressed;
        // Centres the row on x 0: five visitors run from -0.5 * 0.95 * 4 = -1.9 to 1.9, and a
        // single one stands at 0. The list must hold at least one preset, as the size is unsigned.
        float left = -0.5f * kSpacing * static_cast<float>(presets.size() - 1);
        for (size_t i = 0; i < presets.size(); ++i) {
            Vector3 spot(left + kSpacing * static_cast<float>(i), 0.05f, 0);
            // The half turn makes the visitor face negative z, where the camera stands.
            Visitor* visitor =
                VisitorPool::instance->GetVisitor(spot, Quaternion::Euler(0, 180, 0));
            // When the pool has no more visitors the row ends early, and those already placed are
            // still dressed.
            if (visitor == nullptr) break;
            std::string path = "Characters/Character" + std::to_string(presets[i]);
            Ref<Pellow_CharacterObject> preset = Resources::Load<Pellow_CharacterObject>(path);
            // If the preset does not load, the visitor keeps its place in the row in the look it
            // came with.
            if (preset) visitor->outfitSystem->LoadFromObject(preset.get());
            dressed.emplace_back(visitor);
        }
        // Dressing goes on over several frames, so saving straight away would record a
        // half-dressed visitor.
        co_await WaitForSeconds(kDressedAfter);
        // The visitor is tested again because it may have gone during the wait.
        if (!saveFile.empty() && !dressed.empty() && dressed.front()) Save(*dressed.front());
    }

    void Save(Visitor& visitor) {
        Pellow_CharacterObject saved;
        // The outfit system writes into this local object, so the pointer has to be cleared again
        // before the function returns and the object dies.
        visitor.outfitSystem->characterData = &saved;
        visitor.outfitSystem->SaveToObject();
        visitor.outfitSystem->characterData = {};
        std::ofstream out(saveFile);
        out << presetjson::Write(saved).dump(2) << "\n";
        Log::Info("Saved the preset of {} to {}", visitor.gameObject().name, saveFile);
        // The stream's state becomes the exit status, so a file that could not be opened ends with
        // 1 and a script can tell.
        if (Application* application = Application::Current()) application->Quit(out ? 0 : 1);
    }
};

void BuildLightAndCamera() {
    LightingPreset::Studio();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().setPosition({0.0f, 1.25f, -4.2f});
    eye->transform().LookAt(Vector3{0.0f, 0.95f, 0.0f});
    eye->AddComponent<Camera>()->fieldOfView = 40.0f;
}

void BuildStage() {
    BuildLightAndCamera();
    scenekit::Shape(PrimitiveType::Cube, "Floor", {0, -0.05f, 0}, {12, 0.1f, 6},
                    Material::Create("Red Carpet", scenekit::palette::crimson))
        ->gameObject()
        .AddComponent<BoxCollider>();
    scenekit::Shape(PrimitiveType::Cube, "Backdrop", {0, 2, 2.5f}, {12, 4, 0.2f},
                    Material::Create("Backdrop", scenekit::palette::navy));
    // Visitors wait here, far behind the camera at z -4.2, which looks the other way.
    GameObject* spawn = GameObject::Create("Parking");
    spawn->transform().setPosition({0, 0.05f, -30});
    // The loaders and wardrobe templates come before the pool and the stage, because dressing a
    // visitor loads the preset and its pieces through them.
    scenekit::RegisterAssetLoaders();
    RegisterWardrobe();
    BuildVisitorPool(nullptr, &spawn->transform());

    const PresetToolSettings& chosen = Settings();
    // The fields are filled after the component is added, which relies on Start running later than
    // this function.
    auto* stage = GameObject::Create("Preset Stage")->AddComponent<PresetStage>();
    if (chosen.save) {
        stage->presets = {chosen.saveIndex};
        stage->saveFile = chosen.saveFile;
    } else {
        for (int i = 0; i < kGallerySize; ++i)
            stage->presets.push_back(chosen.first + i);
    }
}

}  // namespace

void DeclarePresetOptions(CommandLine& commandLine) {
    commandLine.AddValue("--preset-gallery", "FIRST",
                         "show presets FIRST to FIRST+4 side by side (authoring)");
    commandLine.AddValue("--save-preset", "N=FILE",
                         "dress a visitor in preset N and save it as a preset to FILE");
}

// Works on a local copy and stores it once the checks have passed, so a refused command line
// leaves the settings as they were.
bool ReadPresetOptions(const CommandLine& commandLine, std::string& error) {
    PresetToolSettings settings;
    if (commandLine.Has("--preset-gallery")) {
        settings.gallery = true;
        if (!ReadIndex(commandLine.Value("--preset-gallery"), settings.first)) {
            error = "--preset-gallery needs a preset number, not '" +
                    commandLine.Value("--preset-gallery") + "'";
            return false;
        }
    }
    if (commandLine.Has("--save-preset")) {
        std::string value = commandLine.Value("--save-preset");
        size_t equals = value.find('=');
        settings.save = true;
        // The first equals sign splits the value: "3=a=b.json" is preset 3 and file "a=b.json".
        // "3=" fails for its empty file name and "=b.json" for its empty number.
        if (equals == std::string::npos || equals + 1 == value.size() ||
            !ReadIndex(value.substr(0, equals), settings.saveIndex)) {
            error = "--save-preset needs N=FILE, not '" + value + "'";
            return false;
        }
        settings.saveFile = value.substr(equals + 1);
    }
    if (settings.gallery && settings.save) {
        error = "--preset-gallery and --save-preset cannot be used together";
        return false;
    }
    Settings() = settings;
    return true;
}

bool PresetToolChosen() {
    return Settings().gallery || Settings().save;
}

SceneEntry PresetToolScene() {
    return {"Presets", BuildStage};
}
