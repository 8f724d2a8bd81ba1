/*
 * Builds the stands, props, offer pop-up and button badges for props that are earned by watching
 * an ad. BuildRewardedShelf has to come first: OfferRewardedProps builds its props at the shelf's
 * first display point, and BuildSpecialOffer gives the same shelf to the pop-up. What a player
 * should not see yet is left inactive here: the stands, the offered props, the badges and the
 * unlock ring.
 */
#include "scenes/game/RewardedShelf.h"

#include <string>

#include "engine/ui/CancelControl.h"
#include "engine/ui/KeyShortcut.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"

using namespace engine;
using namespace scenekit;

namespace {

// Height of the cushion's upper face above the stand's foot: its middle at 0.07 plus 0.02 up to
// the top gives 0.09. Change it together with the cushion's numbers in BuildStand, or props will
// float or sink.
constexpr float kCushionTop = 0.09f;
// The counter's stand spots: at its two ends on the visitor's side and at its left end on the
// player's side, clear of the tools and of the player's view of the visitor.
constexpr CounterSpot kStands[] = {CounterSpot::Stand1, CounterSpot::Stand2, CounterSpot::Stand3};

// A gold plinth with a crimson cushion, and the ad badge turning above it.
void BuildStand(Transform& point) {
    // The display point lies at cushion height, so the stand is lowered by the same 0.09 to bring
    // its foot back down to the counter.
    Transform& stand = ChildAt("Stand", point, {0, -kCushionTop, 0});
    Add(stand, {
                   {.name = "Plinth",
                    .shape = PrimitiveType::Cylinder,
                    .position = {0, 0.025f, 0},
                    .size = {0.3f, 0.025f, 0.3f},
                    .material = Materials::Gold()},
                   {.name = "Cushion",
                    .shape = PrimitiveType::Cylinder,
                    .position = {0, 0.07f, 0},
                    .size = {0.26f, 0.02f, 0.26f},
                    .material = Material::Create("Velvet", palette::crimson)},
               });
    Transform& badge = ChildAt("Ad Badge", stand, {0, 0.55f, 0});
    // The sphere is flattened to 0.02 around z 0.01, so it reaches from 0 to 0.02 and the picture
    // at -0.005 stays just clear of its surface.
    Shape(PrimitiveType::Sphere, "Badge Back", {0, 0, 0.01f}, {0.16f, 0.16f, 0.02f},
          Glowing("Ad Green", palette::green, Color::FromRGBA8(0, 60, 20)), &badge);
    Picture("Ad Mark", LoadSprite("icons/ad"), {0, 0, -0.005f}, 0.11f, &badge)
        ->transform()
        .setLocalEulerAngles({0, 180, 0});
    // One full turn takes 4 seconds and repeats without end. Linear easing keeps the speed even
    // where one turn joins the next, and the link pauses the tween while the badge is disabled.
    Tween::LocalRotate(badge, Vector3{0, 360, 0}, 4.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetLink(badge.gameObject(), LinkBehaviour::PauseOnDisable);
    // Only the stand with its badge is switched off; the display point above it stays active, so a
    // prop can be placed there independently.
    stand.gameObject().SetActive(false);
}

// Taking the click as a pointer to a member lets one function wire the three offer buttons. The
// Ref is tested when the click arrives, so without a panel the click does nothing.
void WireOfferButton(Button& button, KeyCode key, Ref<SpecialOfferPanel> offer,
                     void (SpecialOfferPanel::*click)()) {
    button.onClick.Add(
        [offer, click] {
            if (offer) (offer.get()->*click)();
        },
        offer);
    button.gameObject().AddComponent<KeyShortcut>(key);
}

// Matches the object's exact name, so renaming a button on the screen also means changing the name
// asked for here. Gives null when there is no match, which the caller has to check.
Button* ActionButton(const GameScreen& ui, const char* name) {
    for (Button* button : ui.actionButtons)
        if (button->gameObject().name == name) return button;
    return nullptr;
}

// Sits 10 units inside the button's upper right corner; radius 22 is half of 44, which makes the
// card a circle. The badge lets presses through to the button under it.
GameObject* AdBadge(Button& button) {
    RectTransform* badge = UiBox("Ad Badge", button.transform(), {1, 1}, {-10, -10}, {44, 44});
    Card(*badge, palette::green, 22, palette::cream, 3)->raycastTarget = false;
    Icon(*UiBox("Icon", badge->transform(), {0.5f, 0.5f}, {0, 0}, {28, 28}), "icons/ad");
    badge->gameObject().SetActive(false);
    return &badge->gameObject();
}

}  // namespace

RewardedPropsHandler* BuildRewardedShelf(const CounterPoints& counter) {
    GameObject* holder = GameObject::Create("Rewarded Props");
    auto* shelf = holder->AddComponent<RewardedPropsHandler>();
    int index = 0;
    for (CounterSpot spot : kStands) {
        Vector3 at = counter.Spot(spot).position() + Vector3{0, kCushionTop, 0};
        // The index goes up before it is used, so the points are named 1 to 3 in the order of
        // kStands. The shelf's list keeps that order too.
        Transform& point = ChildAt(("Display Point " + std::to_string(++index)).c_str(),
                                   holder->transform(), at, {0, 180, 0});
        BuildStand(point);
        shelf->propDisplayPoints.emplace_back(&point);
    }
    return shelf;
}

// Turning the body kinematic keeps physics from moving the prop while it is on offer; a prop
// without a body skips that step. The shelf's pool holds the game object, not the Grabbable.
void OfferForAds(RewardedPropsHandler& shelf, Grabbable& prop) {
    prop.isOnRewardedAd = true;
    if (prop.rb) prop.rb->setIsKinematic(true);
    prop.gameObject().SetActive(false);
    shelf.props.emplace_back(&prop.gameObject());
}

// A second of six props, besides the one on the counter: the flashiest are also on offer.
void OfferRewardedProps(RewardedPropsHandler& shelf) {
    // The shelf must already have a display point, since front() on an empty list is undefined.
    // The six props can share this one place because OfferForAds hides each of them.
    Transform& at = *shelf.propDisplayPoints.front();
    struct Offered {
        Grabbable* prop;
        const char* picture;
    };
    const Offered offered[] = {
        {BuildFlameThrower(at), "icons/prop_flame_thrower"},
        {BuildBomb(at), "icons/prop_bomb"},
        {BuildJetPack(at), "icons/prop_jet_pack"},
        {BuildPistol(at), "icons/prop_pistol"},
        {BuildTaser(at), "icons/prop_taser"},
        {BuildWaterGun(at), "icons/prop_water_gun"},
    };
    for (const Offered& entry : offered) {
        entry.prop->adSprite = LoadSprite(entry.picture);
        // The prefix tells this prop from the one of the same kind on the counter.
        entry.prop->gameObject().name = "Rewarded " + entry.prop->gameObject().name;
        OfferForAds(shelf, *entry.prop);
    }
}

// The screen must already hold two offer pictures, two offer buttons and the no-thanks button,
// because they are used here without a check.
SpecialOfferPanel* BuildSpecialOffer(const GameScreen& ui, RewardedPropsHandler& shelf) {
    GameObject* holder = GameObject::Create("Special Offer");
    holder->SetActive(false);  // wired first, so that it wakes up complete
    auto* offer = holder->AddComponent<SpecialOfferPanel>();
    offer->panel = ui.specialOfferPanel;
    offer->button1Img = ui.offerPictures[0];
    offer->button2Img = ui.offerPictures[1];
    offer->rewardedPropsHandler = &shelf;
    Ref<SpecialOfferPanel> owner(offer);
    WireOfferButton(*ui.offerButtons[0], KeyCode::Alpha1, owner, &SpecialOfferPanel::button1Click);
    WireOfferButton(*ui.offerButtons[1], KeyCode::Alpha2, owner, &SpecialOfferPanel::button2Click);
    WireOfferButton(*ui.offerNoThanks, KeyCode::N, owner, &SpecialOfferPanel::NoThanks);
    ui.offerNoThanks->gameObject().AddComponent<CancelControl>();
    holder->SetActive(true);
    return offer;
}

// The two buttons are looked up separately, so a screen that lacks one still gets the badge of the
// other, and the fields of the missing one keep their values.
void WireRewardedBadges(PlayerInteraction& hands, const GameScreen& ui) {
    Button* grab = ActionButton(ui, "Grab Button");
    Button* use = ActionButton(ui, "Use Button");
    if (grab != nullptr) {
        hands.GrabAdIcon = AdBadge(*grab);
        // The ring copies the button's size, and a radius of half its width makes it round on a
        // square button. It starts empty and hidden, and lets presses through so that it cannot
        // block the button it covers.
        RectTransform* ring = UiBox("Unlock Ring", grab->transform(), {0.5f, 0.5f}, {0, 0},
                                    grab->gameObject().GetComponent<RectTransform>()->sizeDelta);
        Image* fill = Card(*ring, palette::gold.WithAlpha(0.85f), ring->sizeDelta.x * 0.5f);
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Radial360;
        fill->setFillAmount(0.0f);
        fill->raycastTarget = false;
        ring->gameObject().SetActive(false);
        hands.AdFillerObj = &ring->gameObject();
        hands.AdFiller = fill;
    }
    if (use != nullptr) hands.UseAdIcon = AdBadge(*use);
}
