#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/SkinnedMesh.h"
#include "game/outfits/OutfitType.h"
#include "scenes/game/outfits/RigParts.h"

// What a blend shape of a piece does, part by part (parts named as in the piece).
struct PieceShape {
    std::string name;  // "Top.ChestSize": the part after the dot matches a body shape
    std::vector<std::pair<std::string, engine::BlendShapeDelta>> deltas;
};

// How one outfit piece is made: its slot, its parts (on the body's bones, or on the one bone it
// rides on), its rules and, for clothing that comes off, its wardrobe record.
struct PieceSpec {
    std::string name;
    OutfitType type = OutfitType::Top;
    const char* attachPoint = nullptr;  // rigid pieces: the bone they ride on
    std::vector<RigPart> parts;
    std::vector<PieceShape> shapes;
    std::vector<RigPart> alternate;  // the look while a hat is worn
    std::vector<OutfitType> hides;   // slots hidden while this piece is worn
    bool naked = false;
    bool wearable = false;  // has a loose form and a wardrobe record
    int price = 0;
    float looseScale = 1.0f;                // the loose form in the hand
    std::array<engine::Color, 5> colors{};  // the template's own colours, before a preset
};

// Every piece of the wardrobe, naked parts included.
const std::vector<PieceSpec>& WardrobePieces();
