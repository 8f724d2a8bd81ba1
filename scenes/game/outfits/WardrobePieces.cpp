/*
 * Builds the catalogue of outfit pieces as plain data: each piece is a PieceSpec holding a list of
 * primitive-shaped RigParts with bones, offsets, scales and named colour slots. Small builders
 * make the parts that garments share, and one function per group of slots assembles them into
 * specs, adding shapes, hidden slots, prices and palettes. WardrobePieces runs those group
 * functions on its first call, joins their results in a fixed order and keeps the list for the
 * rest of the program. Parts are tied to blend shapes by name alone, so the names given by the
 * part builders and those listed by the shape builders have to change together.
 */
#include "scenes/game/outfits/PieceSpec.h"

#include <cmath>

#include "scenes/game/outfits/ModularBody.h"

using engine::Color;
using engine::Vector3;
using P = engine::PrimitiveType;

namespace {

// [SECTION] shared garment parts

// Parts mirrored onto the right side: the left one is given.
void Pair(std::vector<RigPart>& parts, RigPart left, const char* leftBone, const char* rightBone) {
    // The copy is taken before any edit, so both sides start from the same unsuffixed name. A part
    // called Shoulder ends up as ShoulderLeft and ShoulderRight, and the shape tables must use
    // those full names.
    RigPart right = left;
    left.name += "Left";
    right.name += "Right";
    // Whatever bone the given part carried is overwritten. Callers that pass null do so for pieces
    // attached to Head, where the parts need no bone of their own.
    left.bone = leftBone;
    right.bone = rightBone;
    // Mirroring across the body's middle plane flips x and the turns about y and z, while a tilt
    // about x looks the same on both sides and is kept. A pigtail at x -0.2 with a roll of -20
    // becomes one at x 0.2 with a roll of 20. Left is negative x, so a part given with positive x
    // on a shared bone would have its side names swapped.
    right.position.x = -right.position.x;
    right.euler.y = -right.euler.y;
    right.euler.z = -right.euler.z;
    parts.push_back(left);
    parts.push_back(right);
}

// Depth follows width at a ratio of 0.69, so a width of 0.385 gives a depth of about 0.266.
// Callers pick the width to layer garments: 0.385 for the T-shirt, 0.405 for the hoodie, 0.415 for
// the coat. Designated initialisers must follow the field order of RigPart, which is why color
// comes after scale and euler after color throughout.
std::vector<RigPart> Torso(float width, const char* color = "_Color_1") {
    // The bust is modelled at a scale of 0.001, practically invisible, and only the ChestSize
    // shape brings it out. It still has to be in the list, because that shape looks for a part
    // named Bust.
    std::vector<RigPart> parts{{.name = "Body",
                                .primitive = P::Capsule,
                                .bone = "Spine",
                                .position = {0, 0.155f, 0},
                                .scale = {width, 0.215f, width * 0.69f},
                                .color = color},
                               {.name = "Bust",
                                .bone = "Chest",
                                .position = {0, 0.04f, 0.105f},
                                .scale = {0.001f, 0.001f, 0.001f},
                                .color = color}};
    // These become ShoulderLeft and ShoulderRight, two of the names that the Gender shape in
    // TopShapes adjusts. A garment without them needs a Gender shape of its own, as Top_Tank has.
    Pair(parts,
         {.name = "Shoulder",
          .position = {0, -0.01f, 0},
          .scale = {0.14f, 0.14f, 0.14f},
          .color = color},
         modularbones::kLeftShoulder, modularbones::kRightShoulder);
    return parts;
}

// Covers only the upper arm, and its centre sits at -0.07 against -0.14 for the long sleeve, so
// the lower arm stays bare. The parts are appended to the caller's list rather than returned, so
// the torso must be built first.
void ShortSleeves(std::vector<RigPart>& parts, const char* color = "_Color_1") {
    Pair(parts,
         {.name = "Sleeve",
          .primitive = P::Capsule,
          .position = {0, -0.07f, 0},
          .scale = {0.125f, 0.09f, 0.125f},
          .color = color},
         "LeftUpperArm", "RightUpperArm");
}

// A long sleeve is split at the elbow into parts on the upper and lower arm bones, so that it
// bends with the arm. The cuff colour is separate from the sleeve colour, which lets the suit show
// a cuff in its shirt colour.
void LongSleeves(std::vector<RigPart>& parts, const char* color = "_Color_1",
                 const char* cuff = "_Color_2") {
    Pair(parts,
         {.name = "Sleeve",
          .primitive = P::Capsule,
          .position = {0, -0.14f, 0},
          .scale = {0.12f, 0.16f, 0.12f},
          .color = color},
         "LeftUpperArm", "RightUpperArm");
    Pair(parts,
         {.name = "Cuffless",
          .primitive = P::Capsule,
          .position = {0, -0.12f, 0},
          .scale = {0.105f, 0.14f, 0.105f},
          .color = color},
         "LeftLowerArm", "RightLowerArm");
    // The cuff is slightly wider than the lower sleeve, 0.11 against 0.105, so that it stands out
    // around it instead of being buried inside.
    Pair(parts,
         {.name = "Cuff",
          .primitive = P::Cylinder,
          .position = {0, -0.225f, 0},
          .scale = {0.11f, 0.02f, 0.11f},
          .color = cuff},
         "LeftLowerArm", "RightLowerArm");
}

// Tops and dresses follow the body: narrower at the waist for higher Gender, a bust that
// grows with ChestSize. Shape 0 and 1 are the ones the outfit system writes directly.
std::vector<PieceShape> TopShapes(const std::string& prefix) {
    // Deltas are added on top of the modelled part, so negative numbers shrink it. A torso 0.385
    // wide loses 0.05 across and comes to 0.335 when the shape is fully applied, while height and
    // depth lose only 0.01.
    engine::BlendShapeDelta narrower{0, {}, {-0.05f, -0.01f, -0.01f}, {}};
    engine::BlendShapeDelta smaller{0, {}, {-0.02f, -0.02f, -0.02f}, {}};
    // The order is part of the contract: Gender first, ChestSize second. Top_Tank picks the second
    // entry by index, and Naked_Top keeps an empty Gender entry so that its ChestSize stays
    // second. The prefix keeps the shape names of tops and overalls apart, as in Top.Gender and
    // Overall.Gender.
    return {{prefix + ".Gender",
             {{"Body", narrower}, {"ShoulderLeft", smaller}, {"ShoulderRight", smaller}}},
            {prefix + ".ChestSize", {{"Bust", {0, {0, 0, 0.01f}, {0.29f, 0.14f, 0.11f}, {}}}}}};
}

// A skirt widens as a whole; trousers at the hips and thighs.
std::vector<PieceShape> BottomShapes(const std::string& prefix, bool skirt) {
    // The hips widen by 0.06 across but only 0.02 in depth, so a pelvis of 0.355 by 0.255 becomes
    // 0.415 by 0.275 at full weight. Height is left alone, which keeps the waistline where the
    // belt sits.
    engine::BlendShapeDelta hips{0, {}, {0.06f, 0, 0.02f}, {}};
    engine::BlendShapeDelta thigh{0, {}, {0.015f, 0, 0.015f}, {}};
    // The flag must match the parts of the piece. A skirt has a part named Skirt and no thighs,
    // while trousers and shorts get ThighLeft and ThighRight from Legs. Either way the result is a
    // single Gender shape, with no ChestSize.
    if (skirt) return {{prefix + ".Gender", {{"Pelvis", hips}, {"Skirt", hips}}}};
    return {{prefix + ".Gender", {{"Pelvis", hips}, {"ThighLeft", thigh}, {"ThighRight", thigh}}}};
}

// Shared by the bottoms and the dress, which gives them the same hip size. The name is the one
// BottomShapes refers to.
RigPart Pelvis(const char* color = "_Color_1") {
    return {.name = "Pelvis",
            .bone = "Hips",
            .position = {0, 0.02f, 0},
            .scale = {0.355f, 0.255f, 0.255f},
            .color = color};
}

// Sits at height 0.1 on the hips with a depth of 0.25, so its front surface is near z 0.125. The
// buckle of the jeans is placed at exactly that depth and height, and has to move along if the
// belt changes.
RigPart Belt(const char* color = "_Color_2") {
    return {.name = "Belt",
            .primitive = P::Cylinder,
            .bone = "Hips",
            .position = {0, 0.1f, 0},
            .scale = {0.345f, 0.03f, 0.25f},
            .color = color};
}

// The thigh pair is made in both cases, since the trouser shape needs it. With full false the
// thigh is half as long, 0.12 instead of 0.24, and its centre moves up from -0.21 to -0.09 so that
// the top stays near the hip.
void Legs(std::vector<RigPart>& parts, bool full) {
    Pair(parts,
         {.name = "Thigh",
          .primitive = P::Capsule,
          .position = {0, full ? -0.21f : -0.09f, 0},
          .scale = {0.17f, full ? 0.24f : 0.12f, 0.17f}},
         "LeftUpperLeg", "RightUpperLeg");
    // Shorts end here, leaving the lower leg bones without any part.
    if (!full) return;
    Pair(parts,
         {.name = "Shin",
          .primitive = P::Capsule,
          .position = {0, -0.2f, 0},
          .scale = {0.14f, 0.23f, 0.14f}},
         "LeftLowerLeg", "RightLowerLeg");
}

// Builds a flat shoe from an upper and a sole on each foot bone. The size is the full size of the
// upper, while the sole argument is only the thickness of the sole.
std::vector<RigPart> Shoes(Vector3 size, float sole) {
    std::vector<RigPart> parts;
    Pair(parts,
         {.name = "Shoe", .primitive = P::Cube, .position = {0, -0.025f, 0.05f}, .scale = size},
         "LeftFoot", "RightFoot");
    // The sole is 0.01 wider and longer than the upper, so a rim of 0.005 shows on each side. For
    // the sneakers, 0.12 by 0.26 gives a sole of 0.13 by 0.27. It takes the second colour.
    Pair(parts,
         {.name = "Sole",
          .primitive = P::Cube,
          .position = {0, -0.07f, 0.05f},
          .scale = {size.x + 0.01f, sole, size.z + 0.01f},
          .color = "_Color_2"},
         "LeftFoot", "RightFoot");
    return parts;
}

// Hair and hats ride on the head bone; positions are the head's.
RigPart HairCap(float size = 0.385f) {
    // The size sets width and depth only; the height stays at 0.27. Without a bone of its own the
    // cap relies on the Head attach point of the piece that holds it.
    return {.name = "Cap", .position = {0, 0.215f, -0.025f}, .scale = {size, 0.27f, size}};
}

// Only the two strands beside the face, with no cap and no fringe. Hair uses this as the alternate
// part list of its front styles, so it must stand on its own as a reduced form of the hair.
std::vector<RigPart> Sideburns() {
    std::vector<RigPart> parts;
    Pair(parts,
         {.name = "Side", .position = {-0.165f, 0.17f, -0.03f}, .scale = {0.07f, 0.15f, 0.17f}},
         nullptr, nullptr);
    return parts;
}

// The brim is fixed at height 0.3 and the crown's centre is raised by its own vertical scale, so
// the crown starts at the brim whatever its height. For the fedora the centre is 0.3 + 0.075 =
// 0.375 and the top comes to 0.45; for the top hat they are 0.45 and 0.6. The band is 0.006 wider
// than the crown so that it shows around it.
std::vector<RigPart> Brimmed(float brim, float crownHeight, float crownWidth) {
    return {{.name = "Brim",
             .primitive = P::Cylinder,
             .position = {0, 0.3f, 0},
             .scale = {brim, 0.012f, brim}},
            {.name = "Crown",
             .primitive = P::Cylinder,
             .position = {0, 0.3f + crownHeight, 0},
             .scale = {crownWidth, crownHeight, crownWidth}},
            {.name = "Band",
             .primitive = P::Cylinder,
             .position = {0, 0.33f, 0},
             .scale = {crownWidth + 0.006f, 0.022f, crownWidth + 0.006f},
             .color = "_Color_2"}};
}

// Always yields five entries, as many as the _Color_N names that the parts use. Only the first two
// must be given, so a piece that uses a third, fourth or fifth colour should pass it rather than
// take the default. The order of the arguments is the order of the slots.
std::array<Color, 5> Colors(const char* a, const char* b, const char* c = "#f0f0f0",
                            const char* d = "#202020", const char* e = "#d4a020") {
    return {Color::FromHex(a), Color::FromHex(b), Color::FromHex(c), Color::FromHex(d),
            Color::FromHex(e)};
}

// A bare slot: no look of its own, only the slot it keeps.
PieceSpec Bare(OutfitType type, const char* bone) {
    // The name is put together from the type's own name, matching the Naked_Top entry that is
    // written by hand. With no parts, shapes or price, the piece consists of its type, its attach
    // point and the naked flag.
    return {.name = std::string("Naked_") + std::string(OutfitTypeName(type)),
            .type = type,
            .attachPoint = bone,
            .naked = true};
}

// [SECTION] the pieces

std::vector<PieceSpec> Hats() {
    // The hats here, except the crown, list HairBack among the slots they hide, since a bun or
    // ponytail would push through them. The crown is an open ring and leaves the back hair
    // showing.
    std::vector<PieceSpec> hats;
    PieceSpec fedora{.name = "Hat_Fedora",
                     .type = OutfitType::Hat,
                     .attachPoint = "Head",
                     .parts = Brimmed(0.5f, 0.075f, 0.29f),
                     .hides = {OutfitType::HairBack},
                     .wearable = true,
                     .price = 120,
                     .colors = Colors("#7a4a2a", "#1e1e1e")};
    // The dent lies at 0.45, which is the top of the fedora's crown: 0.3 for the brim plus twice
    // the crown height of 0.075. Change it together with the arguments of Brimmed.
    fedora.parts.push_back(
        {.name = "Dent", .position = {0, 0.45f, 0}, .scale = {0.2f, 0.04f, 0.22f}});
    hats.push_back(fedora);
    hats.push_back({.name = "Hat_TopHat",
                    .type = OutfitType::Hat,
                    .attachPoint = "Head",
                    .parts = Brimmed(0.44f, 0.15f, 0.27f),
                    .hides = {OutfitType::HairBack},
                    .wearable = true,
                    .price = 250,
                    .colors = Colors("#1a1a22", "#c8102e")});
    hats.push_back({.name = "Hat_Cap",
                    .type = OutfitType::Hat,
                    .attachPoint = "Head",
                    .parts = {{.name = "Dome",
                               .position = {0, 0.27f, -0.005f},
                               .scale = {0.39f, 0.25f, 0.39f}},
                              {.name = "Visor",
                               .primitive = P::Cube,
                               .position = {0, 0.27f, 0.2f},
                               .scale = {0.28f, 0.02f, 0.18f},
                               .color = "_Color_2"},
                              {.name = "Button",
                               .position = {0, 0.4f, 0},
                               .scale = {0.045f, 0.03f, 0.045f},
                               .color = "_Color_2"},
                              {.name = "Logo",
                               .primitive = P::Cube,
                               .position = {0, 0.33f, 0.18f},
                               .scale = {0.09f, 0.06f, 0.01f},
                               .color = "_Color_3",
                               .euler = {-30, 0, 0}}},
                    .hides = {OutfitType::HairBack},
                    .wearable = true,
                    .price = 60,
                    .colors = Colors("#1f6fe0", "#ffffff", "#ffcc00")});
    hats.push_back({.name = "Hat_Beanie",
                    .type = OutfitType::Hat,
                    .attachPoint = "Head",
                    .parts = {{.name = "Dome",
                               .position = {0, 0.26f, -0.01f},
                               .scale = {0.405f, 0.31f, 0.405f}},
                              {.name = "Cuff",
                               .primitive = P::Cylinder,
                               .position = {0, 0.22f, -0.005f},
                               .scale = {0.41f, 0.045f, 0.41f},
                               .color = "_Color_2"},
                              {.name = "Pompom",
                               .position = {0, 0.43f, -0.01f},
                               .scale = {0.11f, 0.11f, 0.11f},
                               .color = "_Color_3"}},
                    .hides = {OutfitType::HairBack},
                    .wearable = true,
                    .price = 40,
                    .colors = Colors("#e0323c", "#f5f5f5", "#ffd23c")});
    // Kept in a variable because its spikes are computed and appended before the spec is copied
    // into the list.
    PieceSpec crown{.name = "Hat_Crown",
                    .type = OutfitType::Hat,
                    .attachPoint = "Head",
                    .parts = {{.name = "Ring",
                               .primitive = P::Cylinder,
                               .position = {0, 0.34f, 0},
                               .scale = {0.27f, 0.045f, 0.27f}},
                              {.name = "Gem",
                               .position = {0, 0.345f, 0.135f},
                               .scale = {0.05f, 0.05f, 0.03f},
                               .color = "_Color_2"}},
                    .wearable = true,
                    .price = 1000,
                    .colors = Colors("#ffc83c", "#d0103a")};
    // Five spikes at 72 degree steps close the full circle of 360, the first at the front above
    // the gem.
    for (int i = 0; i < 5; ++i) {
        float angle = i * 72.0f;
        // The engine's euler angles are in degrees while std::sin and std::cos take radians, so
        // both forms of the angle are kept.
        float radians = angle * 3.14159265f / 180.0f;
        // Spikes stand on a circle of radius 0.115, inside the ring's own radius of about 0.135.
        // For i = 1 the angle is 72, giving x of about 0.109 and z of about 0.036. The yaw turns
        // each spike to face outwards, and the roll of 45 stands the cube on its edge so that a
        // corner points up.
        crown.parts.push_back(
            {.name = "Spike",
             .primitive = P::Cube,
             .position = {0.115f * std::sin(radians), 0.4f, 0.115f * std::cos(radians)},
             .scale = {0.045f, 0.08f, 0.045f},
             .euler = {0, angle, 45}});
    }
    hats.push_back(crown);
    return hats;
}

std::vector<PieceSpec> Hair() {
    std::vector<PieceSpec> hair;
    // Adds a front hair style made of the standard cap plus the given extras. Unless tucks is
    // false, the style also carries the sideburns as its alternate parts. Hair is not marked
    // wearable and gets no price, unlike the hats.
    auto front = [&hair](const char* name, std::vector<RigPart> extra, bool tucks = true) {
        std::vector<RigPart> parts{HairCap()};
        parts.insert(parts.end(), extra.begin(), extra.end());
        hair.push_back({.name = name,
                        .type = OutfitType::HairFront,
                        .attachPoint = "Head",
                        .parts = parts,
                        .alternate = tucks ? Sideburns() : std::vector<RigPart>(),
                        .colors = Colors("#3a2416", "#3a2416")});
    };
    front("HairFront_Fringe",
          {{.name = "Fringe", .position = {0, 0.3f, 0.12f}, .scale = {0.3f, 0.1f, 0.14f}}});
    front("HairFront_Quiff", {{.name = "Quiff",
                               .position = {0, 0.36f, 0.1f},
                               .scale = {0.22f, 0.14f, 0.24f},
                               .euler = {20, 0, 0}}});
    // The offset to negative x and the roll of 15 put the sweep on the left side of the head,
    // which is why it is a single part and not a Pair.
    front("HairFront_Swept", {{.name = "Swept",
                               .position = {-0.07f, 0.31f, 0.12f},
                               .scale = {0.28f, 0.1f, 0.16f},
                               .euler = {0, 0, 15}}});
    // The volume, 0.52 wide, encloses the whole cap of 0.385, so the cap cannot show through.
    front("HairFront_Afro",
          {{.name = "Volume", .position = {0, 0.28f, -0.03f}, .scale = {0.52f, 0.44f, 0.5f}}});
    // Added directly instead of through the helper, because it needs a tighter cap, 0.372 against
    // 0.385, and a darker colour. It has no extras and no alternate parts.
    hair.push_back({.name = "HairFront_Buzz",
                    .type = OutfitType::HairFront,
                    .attachPoint = "Head",
                    .parts = {HairCap(0.372f)},
                    .colors = Colors("#2a1a10", "#2a1a10")});

    // Back hair gets no cap, since the front styles bring one. The second colour differs from the
    // hair colour because it is the tie's; the long hair has no tie and leaves it unused.
    auto back = [&hair](const char* name, std::vector<RigPart> parts) {
        hair.push_back({.name = name,
                        .type = OutfitType::HairBack,
                        .attachPoint = "Head",
                        .parts = parts,
                        .colors = Colors("#3a2416", "#d0103a")});
    };
    std::vector<RigPart> longHair{
        {.name = "Curtain",
         .primitive = P::Capsule,
         .position = {0, 0.05f, -0.12f},
         .scale = {0.36f, 0.2f, 0.16f}},
        {.name = "Ends", .position = {0, -0.08f, -0.1f}, .scale = {0.33f, 0.13f, 0.13f}}};
    // The locks hang at x -0.165 and 0.165 and reach forward beside the neck, joining the curtain
    // behind. Both bones are null because the sides are told apart by position on the head alone.
    Pair(longHair,
         {.name = "Lock",
          .primitive = P::Capsule,
          .position = {-0.165f, 0.07f, 0.0f},
          .scale = {0.07f, 0.15f, 0.09f}},
         nullptr, nullptr);
    back("HairBack_Long", longHair);
    back("HairBack_Ponytail", {{.name = "Tie",
                                .position = {0, 0.24f, -0.19f},
                                .scale = {0.07f, 0.07f, 0.07f},
                                .color = "_Color_2"},
                               {.name = "Tail",
                                .primitive = P::Capsule,
                                .position = {0, 0.1f, -0.25f},
                                .scale = {0.1f, 0.17f, 0.1f},
                                .euler = {-15, 0, 0}}});
    back("HairBack_Bun",
         {{.name = "Bun", .position = {0, 0.34f, -0.13f}, .scale = {0.18f, 0.18f, 0.18f}},
          {.name = "Tie",
           .primitive = P::Cylinder,
           .position = {0, 0.29f, -0.12f},
           .scale = {0.1f, 0.02f, 0.1f},
           .color = "_Color_2",
           .euler = {-30, 0, 0}}});
    // Tail and tie are mirrored in two separate calls, since Pair handles one part at a time. The
    // tie sits higher and closer to the head than the tail, 0.18 out against 0.2.
    std::vector<RigPart> pigtails;
    Pair(pigtails,
         {.name = "Tail",
          .primitive = P::Capsule,
          .position = {-0.2f, 0.12f, -0.05f},
          .scale = {0.11f, 0.15f, 0.11f},
          .euler = {0, 0, -20}},
         nullptr, nullptr);
    Pair(pigtails,
         {.name = "Tie",
          .position = {-0.18f, 0.22f, -0.05f},
          .scale = {0.06f, 0.06f, 0.06f},
          .color = "_Color_2"},
         nullptr, nullptr);
    back("HairBack_Pigtails", pigtails);
    return hair;
}

std::vector<PieceSpec> Tops() {
    std::vector<PieceSpec> tops;
    // Shared recipe for tops. It always attaches the full TopShapes, so the parts handed in have
    // to contain Body, Bust and both shoulders, which Torso provides. The list is taken by value
    // and moved on, so the caller's own vector stays intact.
    auto top = [&tops](const char* name, std::vector<RigPart> parts, int price,
                       std::array<Color, 5> colors) {
        tops.push_back({.name = name,
                        .type = OutfitType::Top,
                        .parts = std::move(parts),
                        .shapes = TopShapes("Top"),
                        .wearable = true,
                        .price = price,
                        .looseScale = 0.6f,
                        .colors = colors});
    };
    std::vector<RigPart> tshirt = Torso(0.385f);
    ShortSleeves(tshirt);
    tshirt.push_back({.name = "Collar",
                      .primitive = P::Cylinder,
                      .bone = "Chest",
                      .position = {0, 0.2f, 0},
                      .scale = {0.2f, 0.025f, 0.18f},
                      .color = "_Color_2"});
    // The stripe is a ring slightly larger than the body, 0.39 by 0.27 against 0.385 by about
    // 0.266, so only a thin edge stands proud of the cloth. If the torso gets wider, the ring has
    // to grow too or it disappears inside.
    tshirt.push_back({.name = "Stripe",
                      .primitive = P::Cylinder,
                      .bone = "Spine",
                      .position = {0, 0.2f, 0},
                      .scale = {0.39f, 0.035f, 0.27f},
                      .color = "_Color_2"});
    // Half the torso's depth of 0.266 is about 0.133, so a print centred at 0.13 with a thickness
    // of 0.01 just breaks the front surface.
    tshirt.push_back({.name = "Print",
                      .primitive = P::Cube,
                      .bone = "Spine",
                      .position = {0, 0.12f, 0.13f},
                      .scale = {0.12f, 0.1f, 0.01f},
                      .color = "_Color_3"});
    top("Top_TShirt", tshirt, 80, Colors("#2a7de1", "#ffd23c", "#ffffff"));

    std::vector<RigPart> suit = Torso(0.395f);
    // The cuffs use the third colour, the same as the shirt front, so they read as the shirt
    // showing below the jacket sleeve.
    LongSleeves(suit, "_Color_1", "_Color_3");
    suit.push_back({.name = "Shirt",
                    .primitive = P::Cube,
                    .bone = "Chest",
                    .position = {0, 0.09f, 0.115f},
                    .scale = {0.12f, 0.2f, 0.03f},
                    .color = "_Color_3"});
    // The front of the suit is layered by depth: shirt at 0.115, lapels at 0.118, tie at 0.133.
    // The tie is the outermost layer and must stay ahead of the shirt's front face at 0.13.
    suit.push_back({.name = "Tie",
                    .primitive = P::Cube,
                    .bone = "Chest",
                    .position = {0, 0.07f, 0.133f},
                    .scale = {0.04f, 0.18f, 0.015f},
                    .color = "_Color_4"});
    // Both sides hang on the same Chest bone, so only the mirrored x of -0.075 and 0.075 separates
    // them. The roll of -12 becomes 12 on the right, which makes the lapels lean symmetrically.
    Pair(suit,
         {.name = "Lapel",
          .primitive = P::Cube,
          .position = {-0.075f, 0.1f, 0.118f},
          .scale = {0.05f, 0.19f, 0.02f},
          .color = "_Color_2",
          .euler = {0, 0, -12}},
         "Chest", "Chest");
    suit.push_back({.name = "Button",
                    .bone = "Spine",
                    .position = {0, 0.07f, 0.14f},
                    .scale = {0.03f, 0.03f, 0.02f},
                    .color = "_Color_5"});
    top("Top_Suit", suit, 400, Colors("#1c2340", "#2a3358", "#ffffff", "#c8102e", "#ffc83c"));

    std::vector<RigPart> hoodie = Torso(0.405f);
    LongSleeves(hoodie);
    hoodie.push_back({.name = "Hood",
                      .bone = "Chest",
                      .position = {0, 0.22f, -0.1f},
                      .scale = {0.3f, 0.14f, 0.16f}});
    hoodie.push_back({.name = "Pocket",
                      .primitive = P::Cube,
                      .bone = "Spine",
                      .position = {0, 0.04f, 0.135f},
                      .scale = {0.22f, 0.08f, 0.02f},
                      .color = "_Color_2"});
    Pair(hoodie,
         {.name = "String",
          .primitive = P::Cylinder,
          .position = {-0.04f, 0.13f, 0.13f},
          .scale = {0.012f, 0.06f, 0.012f},
          .color = "_Color_3"},
         "Chest", "Chest");
    top("Top_Hoodie", hoodie, 150, Colors("#8a2be2", "#5a1a9a", "#ffffff"));

    // Built by hand instead of with Torso, because a tank top has no shoulder parts. Body and Bust
    // keep their usual names so that the shapes can still find them.
    std::vector<RigPart> tank{{.name = "Body",
                               .primitive = P::Capsule,
                               .bone = "Spine",
                               .position = {0, 0.155f, 0},
                               .scale = {0.375f, 0.21f, 0.26f}},
                              {.name = "Bust",
                               .bone = "Chest",
                               .position = {0, 0.04f, 0.105f},
                               .scale = {0.001f, 0.001f, 0.001f}},
                              {.name = "Band",
                               .primitive = P::Cylinder,
                               .bone = "Spine",
                               .position = {0, 0.04f, 0},
                               .scale = {0.38f, 0.04f, 0.265f},
                               .color = "_Color_2"},
                              {.name = "Number",
                               .primitive = P::Cube,
                               .bone = "Spine",
                               .position = {0, 0.17f, 0.13f},
                               .scale = {0.1f, 0.12f, 0.01f},
                               .color = "_Color_3"}};
    // The offset is relative to each shoulder bone, so a positive x on the left side moves the
    // strap inwards to the neck, and its mirror does the same on the right.
    Pair(tank,
         {.name = "Strap",
          .primitive = P::Cube,
          .position = {0.02f, 0.01f, 0},
          .scale = {0.04f, 0.03f, 0.14f}},
         modularbones::kLeftShoulder, modularbones::kRightShoulder);
    // Bypasses the helper because its Gender shape may name only Body; there is no ShoulderLeft or
    // ShoulderRight here to narrow. ChestSize is taken unchanged from TopShapes as entry 1, which
    // depends on the order in which that function returns its shapes.
    tops.push_back({.name = "Top_Tank",
                    .type = OutfitType::Top,
                    .parts = tank,
                    .shapes = {{"Top.Gender", {{"Body", {0, {}, {-0.05f, -0.01f, -0.01f}, {}}}}},
                               TopShapes("Top")[1]},
                    .wearable = true,
                    .price = 50,
                    .looseScale = 0.6f,
                    .colors = Colors("#20b46a", "#ffffff", "#ffd23c")});

    std::vector<RigPart> sweater = Torso(0.4f);
    LongSleeves(sweater, "_Color_1", "_Color_2");
    // Both bands are 0.405 wide around a torso of 0.4 and 0.28 deep around 0.276, so they show as
    // thin rings. They differ in height and thickness, and each has its own colour.
    sweater.push_back({.name = "BandHigh",
                       .primitive = P::Cylinder,
                       .bone = "Spine",
                       .position = {0, 0.2f, 0},
                       .scale = {0.405f, 0.04f, 0.28f},
                       .color = "_Color_2"});
    sweater.push_back({.name = "BandLow",
                       .primitive = P::Cylinder,
                       .bone = "Spine",
                       .position = {0, 0.12f, 0},
                       .scale = {0.405f, 0.03f, 0.28f},
                       .color = "_Color_3"});
    sweater.push_back({.name = "Collar",
                       .primitive = P::Cylinder,
                       .bone = "Chest",
                       .position = {0, 0.2f, 0},
                       .scale = {0.21f, 0.04f, 0.19f},
                       .color = "_Color_2"});
    top("Top_Sweater", sweater, 120, Colors("#e86a1a", "#f5f0e0", "#7a1a1a"));
    return tops;
}

std::vector<PieceSpec> Bottoms() {
    std::vector<PieceSpec> bottoms;
    // Shared recipe for bottoms. The skirt flag only selects which parts the Gender shape names;
    // it adds no parts, so the caller has to supply a list that fits it.
    auto bottom = [&bottoms](const char* name, std::vector<RigPart> parts, int price,
                             std::array<Color, 5> colors, bool skirt = false) {
        bottoms.push_back({.name = name,
                           .type = OutfitType::Bottom,
                           .parts = std::move(parts),
                           .shapes = BottomShapes("Bottom", skirt),
                           .wearable = true,
                           .price = price,
                           .looseScale = 0.6f,
                           .colors = colors});
    };
    std::vector<RigPart> jeans{Pelvis(),
                               Belt(),
                               {.name = "Buckle",
                                .primitive = P::Cube,
                                .bone = "Hips",
                                .position = {0, 0.1f, 0.125f},
                                .scale = {0.05f, 0.035f, 0.012f},
                                .color = "_Color_3"}};
    Legs(jeans, true);
    bottom("Bottom_Jeans", jeans, 90, Colors("#2a4a8a", "#5a3a1a", "#ffc83c"));

    std::vector<RigPart> slacks{Pelvis(), Belt()};
    Legs(slacks, true);
    bottom("Bottom_Slacks", slacks, 200, Colors("#1c2340", "#101010"));

    std::vector<RigPart> shorts{Pelvis(), Belt()};
    Legs(shorts, false);
    // The hem is a ring around the lower end of the short thigh, 0.175 wide against 0.17. Its
    // height of -0.2 belongs to the short form of Legs, whose thigh is centred at -0.09.
    Pair(shorts,
         {.name = "Hem",
          .primitive = P::Cylinder,
          .position = {0, -0.2f, 0},
          .scale = {0.175f, 0.02f, 0.175f},
          .color = "_Color_2"},
         "LeftUpperLeg", "RightUpperLeg");
    bottom("Bottom_Shorts", shorts, 45, Colors("#e0a030", "#ffffff"));

    // No Legs call here, so the thighs stay uncovered beneath the cylinder. The hem at -0.26 sits
    // just above the skirt's lower edge, which is -0.12 - 0.15 = -0.27, and is 0.01 wider so that
    // it shows.
    std::vector<RigPart> skirt{Pelvis(),
                               Belt(),
                               {.name = "Skirt",
                                .primitive = P::Cylinder,
                                .bone = "Hips",
                                .position = {0, -0.12f, 0},
                                .scale = {0.44f, 0.15f, 0.36f}},
                               {.name = "Hem",
                                .primitive = P::Cylinder,
                                .bone = "Hips",
                                .position = {0, -0.26f, 0},
                                .scale = {0.45f, 0.015f, 0.37f},
                                .color = "_Color_2"}};
    // The flag is true so that the Gender shape widens Pelvis and Skirt by the same amount and
    // keeps them in line.
    bottom("Bottom_Skirt", skirt, 110, Colors("#d81b60", "#ffffff"), true);
    return bottoms;
}

std::vector<PieceSpec> Footwear() {
    std::vector<PieceSpec> feet;
    // Footwear has neither blend shapes nor a loose scale of its own, unlike tops and bottoms.
    // Every part names its own foot or leg bone, so no attach point is set.
    auto shoes = [&feet](const char* name, std::vector<RigPart> parts, int price,
                         std::array<Color, 5> colors) {
        feet.push_back({.name = name,
                        .type = OutfitType::Feet,
                        .parts = std::move(parts),
                        .wearable = true,
                        .price = price,
                        .colors = colors});
    };
    std::vector<RigPart> sneakers = Shoes({0.12f, 0.085f, 0.26f}, 0.025f);
    Pair(sneakers,
         {.name = "Laces",
          .primitive = P::Cube,
          .position = {0, 0.02f, 0.1f},
          .scale = {0.06f, 0.012f, 0.1f},
          .color = "_Color_3"},
         "LeftFoot", "RightFoot");
    shoes("Feet_Sneakers", sneakers, 70, Colors("#e02030", "#ffffff", "#ffffff"));

    std::vector<RigPart> boots = Shoes({0.125f, 0.09f, 0.25f}, 0.03f);
    // Shaft and buckle hang on the lower leg bones, not on the feet, so the boot's upper part
    // stays with the shin when the ankle turns.
    Pair(boots,
         {.name = "Shaft",
          .primitive = P::Cylinder,
          .position = {0, -0.34f, 0},
          .scale = {0.145f, 0.09f, 0.145f}},
         "LeftLowerLeg", "RightLowerLeg");
    Pair(boots,
         {.name = "Buckle",
          .primitive = P::Cube,
          .position = {0, -0.3f, 0.07f},
          .scale = {0.04f, 0.03f, 0.01f},
          .color = "_Color_3"},
         "LeftLowerLeg", "RightLowerLeg");
    shoes("Feet_Boots", boots, 130, Colors("#5a3418", "#201008", "#ffc83c"));

    // Starts empty instead of calling Shoes, because a heel replaces the flat sole: the shoe is
    // raised to -0.01 and a narrow block stands beneath its back end at z -0.035.
    std::vector<RigPart> heels{};
    Pair(heels,
         {.name = "Shoe",
          .primitive = P::Cube,
          .position = {0, -0.01f, 0.06f},
          .scale = {0.095f, 0.06f, 0.21f}},
         "LeftFoot", "RightFoot");
    Pair(heels,
         {.name = "Heel",
          .primitive = P::Cube,
          .position = {0, -0.055f, -0.035f},
          .scale = {0.03f, 0.07f, 0.03f},
          .color = "_Color_2"},
         "LeftFoot", "RightFoot");
    Pair(heels,
         {.name = "Bow",
          .position = {0, 0.025f, 0.13f},
          .scale = {0.05f, 0.03f, 0.03f},
          .color = "_Color_3"},
         "LeftFoot", "RightFoot");
    shoes("Feet_Heels", heels, 160, Colors("#c8102e", "#1a1a1a", "#ffc83c"));

    shoes("Feet_Loafers", Shoes({0.115f, 0.075f, 0.25f}, 0.02f), 110, Colors("#3a1e10", "#120a06"));
    return feet;
}

std::vector<PieceSpec> Accessories() {
    std::vector<PieceSpec> pieces;
    // Builds both kinds of glasses from the same frame, varying only the rim, the name and the
    // colours. The price is fixed at 90 for both.
    auto glasses = [&pieces](const char* name, float rim, std::array<Color, 5> colors) {
        std::vector<RigPart> parts;
        // A cylinder's axis runs along y, so the turn of 90 about x points the flat face forward.
        // After that turn the rim argument, given as the vertical scale, is the frame's thickness
        // from front to back.
        Pair(parts,
             {.name = "Rim",
              .primitive = P::Cylinder,
              .position = {-0.075f, 0.19f, 0.18f},
              .scale = {0.085f, rim, 0.085f},
              .euler = {90, 0, 0}},
             nullptr, nullptr);
        Pair(parts,
             {.name = "Lens",
              .primitive = P::Cylinder,
              .position = {-0.075f, 0.19f, 0.185f},
              .scale = {0.07f, 0.004f, 0.07f},
              .color = "_Color_2",
              .euler = {90, 0, 0}},
             nullptr, nullptr);
        Pair(parts,
             {.name = "Arm",
              .primitive = P::Cube,
              .position = {-0.14f, 0.195f, 0.08f},
              .scale = {0.012f, 0.012f, 0.19f}},
             nullptr, nullptr);
        parts.push_back({.name = "Bridge",
                         .primitive = P::Cube,
                         .position = {0, 0.195f, 0.19f},
                         .scale = {0.05f, 0.012f, 0.012f}});
        pieces.push_back({.name = name,
                          .type = OutfitType::Face,
                          .attachPoint = "Head",
                          .parts = parts,
                          .wearable = true,
                          .price = 90,
                          .colors = colors});
    };
    glasses("Face_Glasses", 0.008f, Colors("#202020", "#bfe8ff"));
    glasses("Face_Sunglasses", 0.014f, Colors("#ffc83c", "#101018"));

    std::vector<RigPart> headphones{{.name = "Band",
                                     .primitive = P::Cube,
                                     .position = {0, 0.345f, 0},
                                     .scale = {0.3f, 0.025f, 0.05f}}};
    Pair(headphones,
         {.name = "Arm",
          .primitive = P::Cube,
          .position = {-0.175f, 0.26f, 0},
          .scale = {0.025f, 0.16f, 0.05f}},
         nullptr, nullptr);
    // The roll of 90, mirrored to -90 on the other side, lays the cylinder's axis sideways so that
    // the cups face the ears. They sit at 0.19, a little outside the arms at 0.175.
    Pair(headphones,
         {.name = "Cup",
          .primitive = P::Cylinder,
          .position = {-0.19f, 0.15f, 0},
          .scale = {0.11f, 0.035f, 0.11f},
          .color = "_Color_2",
          .euler = {0, 0, 90}},
         nullptr, nullptr);
    pieces.push_back({.name = "Head_Headphones",
                      .type = OutfitType::Head,
                      .attachPoint = "Head",
                      .parts = headphones,
                      .wearable = true,
                      .price = 150,
                      .colors = Colors("#101018", "#20c8e0")});
    pieces.push_back({.name = "Head_Headband",
                      .type = OutfitType::Head,
                      .attachPoint = "Head",
                      .parts = {{.name = "Band",
                                 .primitive = P::Cylinder,
                                 .position = {0, 0.27f, 0.0f},
                                 .scale = {0.39f, 0.03f, 0.39f},
                                 .euler = {-10, 0, 0}},
                                {.name = "Flower",
                                 .position = {0.13f, 0.32f, 0.1f},
                                 .scale = {0.07f, 0.07f, 0.05f},
                                 .color = "_Color_2"}},
                      .wearable = true,
                      .price = 30,
                      .colors = Colors("#ff6fae", "#ffe040")});

    // Facial hair is part of the character's look: like the hair, it is neither wearable nor
    // priced. Both colours are the same brown as the default hair.
    auto facial = [&pieces](const char* name, std::vector<RigPart> parts) {
        pieces.push_back({.name = name,
                          .type = OutfitType::LowerFace,
                          .attachPoint = "Head",
                          .parts = std::move(parts),
                          .colors = Colors("#3a2416", "#3a2416")});
    };
    facial("LowerFace_Beard",
           {{.name = "Beard", .position = {0, 0.0f, 0.1f}, .scale = {0.27f, 0.15f, 0.19f}},
            {.name = "Moustache",
             .primitive = P::Cube,
             .position = {0, 0.1f, 0.178f},
             .scale = {0.11f, 0.022f, 0.03f}}});
    // The capsule stands upright by default, so its long side of 0.07 is rolled by 90 degrees to
    // lie across the lip.
    facial("LowerFace_Moustache", {{.name = "Moustache",
                                    .primitive = P::Capsule,
                                    .position = {0, 0.1f, 0.18f},
                                    .scale = {0.04f, 0.07f, 0.03f},
                                    .euler = {0, 0, 90}}});
    facial("LowerFace_Goatee",
           {{.name = "Goatee", .position = {0, -0.005f, 0.15f}, .scale = {0.06f, 0.075f, 0.05f}}});

    std::vector<RigPart> gloves;
    Pair(gloves, {.name = "Glove", .position = {0, -0.05f, 0}, .scale = {0.115f, 0.125f, 0.115f}},
         "LeftHand", "RightHand");
    // The cuff belongs to the lower arm while the glove follows the hand, so the wrist can bend
    // between them. At 0.1 wide it is narrower than the 0.11 cuff of a long sleeve at nearly the
    // same height, and so fits inside it.
    Pair(gloves,
         {.name = "Cuff",
          .primitive = P::Cylinder,
          .position = {0, -0.23f, 0},
          .scale = {0.1f, 0.03f, 0.1f},
          .color = "_Color_2"},
         "LeftLowerArm", "RightLowerArm");
    pieces.push_back({.name = "Gloves_Leather",
                      .type = OutfitType::Gloves,
                      .parts = gloves,
                      .wearable = true,
                      .price = 60,
                      .colors = Colors("#2a1a12", "#c8102e")});
    return pieces;
}

std::vector<PieceSpec> Overalls() {
    std::vector<PieceSpec> overalls;
    // The widest torso of all the garments here, 0.415 against at most 0.405 among the tops.
    std::vector<RigPart> coat = Torso(0.415f);
    LongSleeves(coat);
    coat.push_back({.name = "Tails",
                    .primitive = P::Cylinder,
                    .bone = "Hips",
                    .position = {0, -0.2f, 0},
                    .scale = {0.43f, 0.22f, 0.33f}});
    coat.push_back({.name = "Belt",
                    .primitive = P::Cylinder,
                    .bone = "Spine",
                    .position = {0, 0.0f, 0},
                    .scale = {0.42f, 0.03f, 0.3f},
                    .color = "_Color_2"});
    coat.push_back({.name = "Collar",
                    .primitive = P::Cylinder,
                    .bone = "Chest",
                    .position = {0, 0.2f, 0},
                    .scale = {0.24f, 0.05f, 0.22f},
                    .color = "_Color_2"});
    // Given once and mirrored on the same Spine bone, this makes a double row with buttons at x
    // -0.05 and 0.05.
    Pair(coat,
         {.name = "Button",
          .position = {-0.05f, 0.1f, 0.145f},
          .scale = {0.03f, 0.03f, 0.02f},
          .color = "_Color_3"},
         "Spine", "Spine");
    // Hides only Top, so the trousers or skirt chosen as Bottom stay visible below the coat. The
    // Overall prefix gives its shapes names different from those of the top it covers.
    overalls.push_back({.name = "Overall_Coat",
                        .type = OutfitType::Overall,
                        .parts = coat,
                        .shapes = TopShapes("Overall"),
                        .hides = {OutfitType::Top},
                        .wearable = true,
                        .price = 300,
                        .looseScale = 0.5f,
                        .colors = Colors("#c89a5a", "#7a5a30", "#2a1a10")});

    std::vector<RigPart> dress = Torso(0.385f);
    // The dress brings its own pelvis because it hides Bottom as well as Top, and nothing else
    // would cover the hips between torso and skirt.
    dress.push_back(Pelvis());
    dress.push_back({.name = "Skirt",
                     .primitive = P::Cylinder,
                     .bone = "Hips",
                     .position = {0, -0.16f, 0},
                     .scale = {0.47f, 0.2f, 0.39f}});
    dress.push_back({.name = "Waist",
                     .primitive = P::Cylinder,
                     .bone = "Spine",
                     .position = {0, 0.02f, 0},
                     .scale = {0.35f, 0.03f, 0.25f},
                     .color = "_Color_2"});
    dress.push_back({.name = "Hem",
                     .primitive = P::Cylinder,
                     .bone = "Hips",
                     .position = {0, -0.35f, 0},
                     .scale = {0.48f, 0.015f, 0.4f},
                     .color = "_Color_3"});
    overalls.push_back({.name = "Overall_Dress",
                        .type = OutfitType::Overall,
                        .parts = dress,
                        .shapes = TopShapes("Overall"),
                        .hides = {OutfitType::Top, OutfitType::Bottom},
                        .wearable = true,
                        .price = 350,
                        .looseScale = 0.5f,
                        .colors = Colors("#c8102e", "#ffc83c", "#ffffff")});
    return overalls;
}

std::vector<PieceSpec> NakedParts() {
    std::vector<PieceSpec> naked;
    // The only naked piece with parts. Bust and band are nearly flat at 0.001 and grow only with
    // ChestSize. The bust's depth offset and growth are slightly smaller than those of a garment,
    // 0.1 against 0.105 and 0.28 against 0.29 across, so it stays inside the clothes. The empty
    // Gender entry holds the first position, which keeps ChestSize second as in TopShapes.
    naked.push_back({.name = "Naked_Top",
                     .type = OutfitType::Top,
                     .parts = {{.name = "Bust",
                                .bone = "Chest",
                                .position = {0, 0.04f, 0.1f},
                                .scale = {0.001f, 0.001f, 0.001f},
                                .color = "_UnderwearTopColor_Opacity"},
                               {.name = "Band",
                                .primitive = P::Cylinder,
                                .bone = "Spine",
                                .position = {0, 0.25f, 0},
                                .scale = {0.355f, 0.001f, 0.24f},
                                .color = "_UnderwearTopColor_Opacity"}},
                     .shapes = {{"Naked.Gender", {}},
                                {"Naked.ChestSize",
                                 {{"Bust", {0, {0, 0, 0.01f}, {0.28f, 0.13f, 0.1f}, {}}},
                                  {"Band", {0, {}, {0, 0.045f, 0}, {}}}}}},
                     .naked = true});
    // Together with Naked_Top, these give every slot used in this catalogue exactly one naked
    // piece. A new slot needs an entry here too, or it has no bare state to fall back on. Pieces
    // for paired limbs name just the left bone, since they have no parts to place on the right.
    naked.push_back(Bare(OutfitType::Face, "Head"));
    naked.push_back(Bare(OutfitType::Head, "Head"));
    naked.push_back(Bare(OutfitType::HairFront, "Head"));
    naked.push_back(Bare(OutfitType::HairBack, "Head"));
    naked.push_back(Bare(OutfitType::Bottom, "Hips"));
    naked.push_back(Bare(OutfitType::Feet, "LeftFoot"));
    naked.push_back(Bare(OutfitType::LowerFace, "Head"));
    naked.push_back(Bare(OutfitType::Hat, "Head"));
    naked.push_back(Bare(OutfitType::Overall, "Spine"));
    naked.push_back(Bare(OutfitType::Gloves, "LeftHand"));
    return naked;
}

}  // namespace

// The list is built once, on the first call, and C++ makes that initialisation thread-safe.
// Callers share the same constant vector, so references to its elements stay valid until static
// objects are destroyed at program exit.
const std::vector<PieceSpec>& WardrobePieces() {
    static const std::vector<PieceSpec> pieces = [] {
        std::vector<PieceSpec> all;
        // The groups are joined in the order written, with the naked pieces last, and each keeps
        // its inner order. A new group function has no effect until it is added to this list.
        // Nothing checks for duplicate names, so they must be kept unique by hand.
        for (auto group : {Hats(), Hair(), Tops(), Bottoms(), Footwear(), Accessories(), Overalls(),
                           NakedParts()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return pieces;
}
