#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/shop/ItemRack.h"

class DummyWearable;

// The shop corner's catalogue and racks. The catalogue is shuffled once per scene and shown four
// positions at a time, one per rack; left and right page through it. A rack's buy button takes
// the money, hands the item to the player and restocks the rack with a copy of it, so stock
// never runs out. Nothing of the shop is stored between runs.
class ShopManager : public engine::Behaviour {
public:
    // The step of the left and right buttons, whatever the number of racks.
    static constexpr int kPageStep = 4;

    std::vector<ItemRack> ItemRacks;
    engine::Ref<engine::ParticleSystem> cashBlastParticle;
    engine::Event<> OnBuyingOpen;
    engine::Event<> OnSellingOpen;
    // Resource paths of the catalogue's loose items (a catalogue asset names them).
    std::vector<std::string> itemPaths;
    // The catalogue position on the first rack.
    int itemIndex = 0;
    // A price tag reads in the first colour while the money reaches the price, else the second.
    engine::Color affordableColor = engine::Color::black();
    engine::Color unaffordableColor = engine::Color::FromRGBA8(222, 52, 52);
    engine::Ref<engine::AudioClip> buySound;

    void Start() override;
    void Update() override;

    // [SECTION] the shop's buttons
    void LeftButton();
    void RightButton();
    void BuyButton();
    void SellButton();
    void ItemBuyButton(int itemNum);

    // The catalogue position rack `rack` shows; -1 with an empty catalogue.
    int PositionOnRack(int rack) const;

private:
    void Shuffle();
    void RestockAll();
    void Stock(ItemRack& rack, const std::string& path);
    static void TakeAway(ItemRack& rack);
    static DummyWearable* Display(ItemRack& rack, const engine::GameObject& original);
    static void GrowIn(DummyWearable& item, float delay);
    void ShowAffordability();
    int shownMoney_ = -1;
};
