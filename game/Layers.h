#pragma once

#include "engine/anim/HumanoidBuilder.h"
#include "engine/physics/LayerMask.h"

// The game's layers, one meaning per number. Physics tests, ray masks and camera culling all
// name them from here.
struct Layers {
    static constexpr int Default = 0;
    // What the aiming ray passes through: a loose item while it is in the hand.
    static constexpr int IgnoreRaycast = 2;
    // "UI": the visitors' ragdoll bone colliders; stamps, fists, hammer, taser and spray test
    // for it. The body builder owns the number.
    static constexpr int VisitorBones = engine::HumanoidBuilder::kBoneLayer;
    // What the X-ray tablet's camera draws: the skeletons under the visitors' clothes.
    static constexpr int XRay = 8;
    // Everything the player can aim at and pick up from the counter.
    static constexpr int Props = 9;
    // The doorkeeper's invisible walls: only his walk tests against them.
    static constexpr int WalkBounds = 10;
    // A visitor body's own capsule, the collider that carries the Visitor: the flame thrower,
    // the bomb and the jet pack look for it, while shots, punches and the aim pass through it
    // to the bones.
    static constexpr int VisitorBody = 11;
    // What notices where the doorkeeper walks: his presence capsule and the ad board's approach
    // volume. They meet only each other, and no ray looks for them.
    static constexpr int Presence = 12;

    static constexpr int Mask(int layer) { return 1 << layer; }

    // Gives the game's own layers their names (the built-in ones have theirs).
    static void Name() {
        engine::LayerMask::SetLayerName(XRay, "XRay");
        engine::LayerMask::SetLayerName(Props, "Props");
        engine::LayerMask::SetLayerName(WalkBounds, "Walk Bounds");
        engine::LayerMask::SetLayerName(VisitorBody, "Visitor Body");
        engine::LayerMask::SetLayerName(Presence, "Presence");
    }
};
