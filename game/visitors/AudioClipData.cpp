/*
 * Turns a JSON voice table into loaded clips, nested as set, group, voice and kind of dialog. Load
 * parses the table, LoadSet walks the groups and their voices, LoadVoice asks for each kind by its
 * key, and LoadLines fetches the clips. A missing or wrongly typed list comes back empty instead
 * of failing, so the rest of the table still loads.
 */
#include "game/visitors/AudioClipData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

using namespace engine;
using nlohmann::json;

namespace {

ClipList LoadLines(const json& voice, const char* kind) {
    ClipList clips;
    auto lines = voice.find(kind);
    // A voice without this kind of line is accepted silently; only a listed line without a clip
    // gets a warning.
    if (lines == voice.end() || !lines->is_array()) return clips;
    for (const json& line : *lines) {
        // A line that is not an object, or has no string under "path", ends up with an empty path
        // and so in the warning below.
        auto field = line.is_object() ? line.find("path") : line.end();
        std::string path =
            field != line.end() && field->is_string() ? field->get<std::string>() : "";
        Ref<AudioClip> clip = path.empty() ? Ref<AudioClip>() : Resources::Load<AudioClip>(path);
        if (clip) {
            clips.push_back(clip);
        } else {
            Log::Warning("Voice line '{}' of {} has no clip", path, kind);
        }
    }
    return clips;
}

VoiceType LoadVoice(const json& voice) {
    VoiceType type;
    type.approvalDialogs = LoadLines(voice, "approvalDialogs");
    type.rejectionDialogs = LoadLines(voice, "rejectionDialogs");
    type.entryDialogs = LoadLines(voice, "entryDialogs");
    type.gettingWetDialogs = LoadLines(voice, "gettingWetDialogs");
    type.gettingHitDialogs = LoadLines(voice, "gettingHitDialogs");
    type.gettingAngryDialogs = LoadLines(voice, "gettingAngryDialogs");
    type.stripClothesDialogs = LoadLines(voice, "stripClothesDialogs");
    return type;
}

std::vector<GenderAudio> LoadSet(const json& table, const char* set) {
    std::vector<GenderAudio> audio;
    auto groups = table.find(set);
    if (groups == table.end() || !groups->is_array()) return audio;
    for (const json& group : *groups) {
        GenderAudio gender;
        auto voices = group.find("VoiceTypes");
        if (voices != group.end() && voices->is_array()) {
            for (const json& voice : *voices)
                gender.VoiceTypes.push_back(LoadVoice(voice));
        }
        // A group without voices is still added, so positions in the result match those in the
        // table.
        audio.push_back(std::move(gender));
    }
    return audio;
}

}  // namespace

AudioClipData AudioClipData::Load(std::string_view tablePath) {
    AudioClipData data;
    Ref<TextAsset> table = Resources::Load<TextAsset>(tablePath);
    if (!table) return data;
    // With exceptions turned off, malformed text yields a discarded value, which the object check
    // below catches.
    json document = json::parse(table->text(), nullptr, false);
    if (!document.is_object()) {
        Log::Error("Voice table '{}' is not a JSON object", tablePath);
        return data;
    }
    // Done before the sets are read, because LoadLines asks Resources for audio clips.
    AudioClip::RegisterLoader();
    data.maleAudio = LoadSet(document, "maleAudio");
    data.feMaleAudio = LoadSet(document, "feMaleAudio");
    return data;
}
