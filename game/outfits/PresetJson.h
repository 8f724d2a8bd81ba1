#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "game/outfits/Pellow_CharacterObject.h"

// The JSON form of a character preset (docs/outfits-formats.md). Reading checks every field:
// a missing, mistyped or unknown value is one error line naming the file and the field, and no
// preset. Pieces are named by their template name in the OutfitCatalog.
namespace presetjson {

std::unique_ptr<Pellow_CharacterObject> Read(const std::string& text, const std::string& fileName);
nlohmann::json Write(const Pellow_CharacterObject& preset);

}  // namespace presetjson
