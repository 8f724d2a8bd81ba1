#include "game/player/HandPose.h"

using engine::HandSide;

namespace {

// The wrist sits this far along the forearm; bone poses keep it there unless they move it.
constexpr float kWrist = 0.19f;
constexpr float kPunchReach = 4.2f;

constexpr HandPose kPoses[] = {
    // [SECTION] both hands: out of view, and the punch
    {.name = "Hidden", .side = HandSide::Right, .position = {0.34f, -0.9f, 0.25f}},
    {.name = "Hidden", .side = HandSide::Left, .position = {-0.34f, -0.9f, 0.25f}},
    {.name = "PunchStance",
     .side = HandSide::Right,
     .position = {0.24f, -0.26f, 0.48f},
     .euler = {-10, -12, 0}},
    {.name = "PunchStance",
     .side = HandSide::Left,
     .position = {-0.24f, -0.26f, 0.48f},
     .euler = {-10, 12, 0}},
    // The fist flies at what is ahead as far as across the counter, as the stamp's swing does.
    {.name = "Punch",
     .side = HandSide::Right,
     .part = HandPart::Aim,
     .position = {0.05f, -0.05f, kPunchReach}},
    {.name = "Punch",
     .side = HandSide::Left,
     .part = HandPart::Aim,
     .position = {-0.05f, -0.05f, kPunchReach}},
    {.name = "AfterPunch",
     .side = HandSide::Right,
     .part = HandPart::Bone,
     .position = {0, 0, kWrist}},
    {.name = "AfterPunch",
     .side = HandSide::Left,
     .part = HandPart::Bone,
     .position = {0, 0, kWrist}},
    // [SECTION] the right hand taking and holding an item
    {.name = "Reach", .position = {0.22f, -0.2f, 0.85f}},
    {.name = "Hold", .position = {0.28f, -0.3f, 0.5f}},
    // Rest: where each hand bone goes back to after a swing; the right one grips a held item.
    {.name = "Rest", .part = HandPart::Bone, .position = {0, 0, kWrist}, .euler = {0, 0, -15}},
    {.name = "Rest", .side = HandSide::Left, .part = HandPart::Bone, .position = {0, 0, kWrist}},
    // [SECTION] tools and props
    // The X-ray tablet, held up in both hands.
    {.name = "XRayTablet", .position = {0.17f, -0.24f, 0.42f}, .euler = {0, -8, 0}},
    {.name = "XRayTablet",
     .side = HandSide::Left,
     .position = {-0.17f, -0.24f, 0.42f},
     .euler = {0, 8, 0}},
    // The temperature gun while on: raised towards the middle, where its display reads in a
    // portrait view too.
    {.name = "TemperatureGun", .position = {0.08f, -0.25f, 0.5f}, .euler = {0, 5, 0}},
    {.name = "Stamp", .part = HandPart::Bone, .position = {0, 0, kWrist}, .euler = {70, 0, 0}},
    {.name = "Taser", .part = HandPart::Bone, .position = {0, 0, kWrist}, .euler = {-10, -25, 0}},
    {.name = "HammerLoad",
     .part = HandPart::Bone,
     .position = {0, 0.06f, 0.12f},
     .euler = {-60, 0, 0}},
    {.name = "HammerHit",
     .part = HandPart::Bone,
     .position = {0, -0.04f, 0.24f},
     .euler = {50, 0, 0}},
};

}  // namespace

std::span<const HandPose> HandPoseTable() {
    return kPoses;
}
