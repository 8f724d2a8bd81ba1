#pragma once

#include <string>

// Registers every outfit piece at "Outfits/<name>" (and in the OutfitCatalog), the loose and
// outline forms of the clothing that comes off at "Wardrobe/Loose/<name>" and
// "Wardrobe/Outline/<name>", and the loaders of presets and of the wearables database.
// Call it before anything dresses a character; calling it again changes nothing.
void RegisterWardrobe();

// The template paths of a piece's loose and outline forms.
std::string LoosePath(const std::string& piece);
std::string OutlinePath(const std::string& piece);
