#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/outfits/IncompatibleSets.h"
#include "game/outfits/OutfitType.h"
#include "game/outfits/VisualSets.h"

class OutfitSystem;

// One piece of a modular character (a hat, a top, a bare body part): registers with the nearest
// OutfitSystem above it whenever it becomes active, hides or destroys the pieces it cannot be
// worn with, and swaps to an alternate look while another slot is worn.
class Outfit : public engine::Behaviour {
public:
    bool Initalized = false;  // its bones were rebound to a body; never cleared
    engine::Ref<OutfitSystem> system;
    bool removeOutfit = false;  // a remover: empties its slot and destroys itself
    OutfitType Type = OutfitType::Face;
    std::string AttachPoint;  // rigid pieces: the body bone they ride on
    engine::Ref<engine::GameObject> PrimaryVisual;
    std::vector<VisualSets> AlternateVisual;
    std::vector<::IncompatibleSets> IncompatibleSets;
    bool IsNaked = false;  // a bare body part standing in for missing clothing

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowHair();
    void CheckIncompatable();
    void ReleaseIncompatable();
    void CheckAltVisuals(Outfit* changed);

private:
    void Unsubscribe();
    // Brings back what an entry hid, unless its slot was taken meanwhile: then the hidden
    // piece goes, not the newer one.
    void ReleaseHidden(::IncompatibleSets& entry);

    engine::EventToken changedToken_;
};
