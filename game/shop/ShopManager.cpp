#include "game/shop/ShopManager.h"

#include <random>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/MaterialNames.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/shop/ShopButton.h"

using engine::GameObject;
using engine::Tween;

namespace {

constexpr float kShrinkSeconds = 0.2f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kRestockDelay = 0.5f;

// Never negative, whatever the sign of `a`: a page left from the start wraps to the end.
int FloorMod(int a, int n) {
    int r = a % n;
    return r < 0 ? r + n : r;
}

// The first active renderer on the item or under it.
engine::Renderer* ShownRenderer(GameObject& item) {
    for (engine::Renderer* renderer : item.GetComponentsInChildren<engine::Renderer>())
        if (renderer->gameObject().activeInHierarchy() && renderer->enabled()) return renderer;
    return nullptr;
}

// The world middle of what a renderer draws: of its parts where they hang, for a skinned one.
engine::Vector3 DrawnMiddle(const engine::Renderer& renderer) {
    auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer);
    if (skinned == nullptr || !skinned->sharedMesh) return renderer.bounds().center;
    std::vector<engine::Matrix4x4> matrices;
    skinned->PartMatrices(matrices);
    if (matrices.empty()) return renderer.bounds().center;
    engine::Bounds drawn;
    for (size_t i = 0; i < matrices.size(); ++i) {
        const engine::Mesh* mesh = engine::Mesh::Primitive(skinned->sharedMesh->parts[i].primitive);
        engine::Bounds part = mesh->bounds().Transformed(matrices[i]);
        if (i == 0) drawn = part;
        drawn.Encapsulate(part);
    }
    return drawn.center;
}

// Where the middle of what the item shows is, in its parent's space, at its full size with its
// pivot at the parent's origin.
engine::Vector3 MiddleAtFullSize(DummyWearable& item) {
    engine::Transform& at = item.transform();
    at.setLocalPosition({});
    at.setLocalScale(item.grabScale);
    engine::Renderer* renderer = ShownRenderer(item.gameObject());
    if (renderer == nullptr || at.parent() == nullptr) return {};
    return at.parent()->InverseTransformPoint(DrawnMiddle(*renderer));
}

// A rack shows the clothing, not the skin it was cut around; an item made of skin alone keeps it.
void ShowClothingOnly(GameObject& item) {
    engine::Renderer* renderer = ShownRenderer(item);
    if (renderer == nullptr || renderer->materialCount() <= 1) return;
    std::vector<engine::Material*> clothing =
        materialnames::ClothingOnly(renderer->sharedMaterials());
    if (!clothing.empty()) renderer->setSharedMaterials(clothing);
}

}  // namespace

// [SECTION] lifecycle

// The order is shuffled from the game's random stream, which the clock seeds (or --seed).
void ShopManager::Start() {
    OnSellingOpen.Invoke();
    Shuffle();
    RestockAll();
}

void ShopManager::Update() {
    ShowAffordability();
}

void ShopManager::Shuffle() {
    std::mt19937 random(engine::Random::NextUInt());
    for (size_t n = itemPaths.size(); n >= 2; --n) {
        size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        std::swap(itemPaths[k], itemPaths[n - 1]);
    }
}

// [SECTION] the shop's buttons

void ShopManager::LeftButton() {
    engine::Log::Info("LeftButtonPressed");
    if (itemPaths.empty()) return;
    itemIndex = FloorMod(itemIndex - kPageStep, static_cast<int>(itemPaths.size()));
    RestockAll();
}

void ShopManager::RightButton() {
    engine::Log::Info("RightButtonPressed");
    if (itemPaths.empty()) return;
    itemIndex = FloorMod(itemIndex + kPageStep, static_cast<int>(itemPaths.size()));
    RestockAll();
}

void ShopManager::BuyButton() {
    engine::Log::Info("BuyButtonPressed");
    OnBuyingOpen.Invoke();
}

void ShopManager::SellButton() {
    engine::Log::Info("SellButtonPressed");
    OnSellingOpen.Invoke();
}

int ShopManager::PositionOnRack(int rack) const {
    if (itemPaths.empty()) return -1;
    return FloorMod(itemIndex + rack, static_cast<int>(itemPaths.size()));
}

// The money goes, the cash bursts where the item stood, the rack gets a copy of it half a
// second later, and the item flies into the hand.
void ShopManager::ItemBuyButton(int itemNum) {
    engine::Log::Info("ItemBuyButtonPressed");
    if (itemNum < 0 || itemNum >= static_cast<int>(ItemRacks.size())) return;
    ItemRack& rack = ItemRacks[itemNum];
    DummyWearable* item = rack.dummyWearable.get();
    GameManager* game = GameManager::instance.get();
    if (item == nullptr || game == nullptr || !game->playerInteraction) return;
    if (GameManager::Money() < item->price) return;
    game->AddMoney(-item->price);
    if (cashBlastParticle) {
        cashBlastParticle->transform().setPosition(item->transform().position());
        cashBlastParticle->Play();
    }
    if (buySound) SoundManager::PlaySfx(buySound.get());
    if (DummyWearable* copy = Display(rack, item->gameObject())) GrowIn(*copy, kRestockDelay);
    item->bought = true;
    game->playerInteraction->TryGrab(*item);
    ShowAffordability();
}

// [SECTION] stock

void ShopManager::RestockAll() {
    engine::Resources::UnloadUnusedAssets();
    for (size_t i = 0; i < ItemRacks.size(); ++i) {
        ItemRack& rack = ItemRacks[i];
        TakeAway(rack);
        int position = PositionOnRack(static_cast<int>(i));
        if (position >= 0) Stock(rack, itemPaths[position]);
    }
    shownMoney_ = -1;
    ShowAffordability();
}

// The old item shrinks away on its own; the rack forgets it at once.
void ShopManager::TakeAway(ItemRack& rack) {
    if (rack.priceText) rack.priceText->text = "";
    DummyWearable* item = rack.dummyWearable.get();
    rack.dummyWearable.Reset();
    if (item == nullptr) return;
    engine::Ref<GameObject> old(&item->gameObject());
    Tween::Scale(item->transform(), 0.0f, kShrinkSeconds)
        .SetEase(engine::Ease::InBack)
        .SetLink(item->gameObject())
        .OnComplete([old] {
            if (old) engine::Destroy(old.get());
        });
}

void ShopManager::Stock(ItemRack& rack, const std::string& path) {
    engine::Ref<GameObject> original = engine::Resources::Load<GameObject>(path);
    if (!original || original->GetComponent<DummyWearable>() == nullptr) {
        engine::Log::Warning("Could not load DummyWearable at path: {}", path);
        return;
    }
    DummyWearable* item = Display(rack, *original);
    if (item == nullptr) return;
    ShowClothingOnly(item->gameObject());
    GrowIn(*item, 0.0f);
}

// A copy of `original` standing on the rack at scale 0: on display only, so it neither falls
// nor catches the aim (only the buy button takes it), and it shows its price.
DummyWearable* ShopManager::Display(ItemRack& rack, const GameObject& original) {
    if (!rack.spanwPoint) return nullptr;
    GameObject* copy = engine::Instantiate(original, rack.spanwPoint.get());
    auto* item = copy->GetComponent<DummyWearable>();
    if (item->rb) item->rb->setIsKinematic(true);
    if (item->coll) item->coll->setEnabled(false);
    copy->transform().setLocalPosition({});
    copy->transform().setLocalScale({});
    copy->SetActive(true);
    rack.dummyWearable = item;
    if (rack.priceText) rack.priceText->text = std::to_string(item->price);
    return item;
}

// The item grows from nothing with its middle at the rack's point, wherever its template's
// pivot is: its position moves with its scale, so the middle stays put.
void ShopManager::GrowIn(DummyWearable& item, float delay) {
    engine::Transform& at = item.transform();
    engine::Vector3 middle = MiddleAtFullSize(item);
    at.setLocalScale({});
    for (Tween grow : {Tween::Scale(at, item.grabScale, kGrowSeconds),
                       Tween::LocalMove(at, -middle, kGrowSeconds)})
        grow.SetDelay(delay).SetEase(engine::Ease::OutBack).SetLink(item.gameObject());
}

// A rack whose price the money does not reach greys its button and shows the price in red.
void ShopManager::ShowAffordability() {
    int money = GameManager::Money();
    if (money == shownMoney_) return;
    shownMoney_ = money;
    for (ItemRack& rack : ItemRacks) {
        bool affordable = rack.dummyWearable && money >= rack.dummyWearable->price;
        if (rack.buyButton) rack.buyButton->SetAvailable(affordable);
        if (rack.priceText)
            rack.priceText->color = affordable ? affordableColor : unaffordableColor;
    }
}
