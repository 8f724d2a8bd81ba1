/*
 * Maps what the hand holds and what is in sight to a layout for the action buttons and badges.
 * Small constexpr functions build a base layout for a hand, others adjust a copy of it for a shop
 * button or for nothing in sight, and kRows pairs the results with their cases. ButtonRowFor()
 * returns the first match from the top, so row order is part of the logic. It is all constant
 * data: applying a layout is left to the caller.
 */
#include "game/player/ButtonTable.h"

#include <cassert>

namespace {

// A field left out stays Keep: kOff switches a button off without showing or hiding it, and kShown
// shows it without touching whether it is on.
constexpr ButtonState kOff{.active = ButtonActive::Off};
constexpr ButtonState kOn{.active = ButtonActive::On};
constexpr ButtonState kShown{.shown = ButtonShown::Show};
constexpr ButtonState kHidden{.shown = ButtonShown::Hide};
constexpr ButtonState kHiddenOff{.shown = ButtonShown::Hide, .active = ButtonActive::Off};
constexpr ButtonState kShownOff{.shown = ButtonShown::Show, .active = ButtonActive::Off};
constexpr ButtonState kShownOn{.shown = ButtonShown::Show, .active = ButtonActive::On};

// The empty hand: nothing to throw, use, wear or sell; the grab button waits for a prop; the
// fists are free to punch.
constexpr ButtonLayout EmptyHand(ButtonState grab, BadgeShown grabAd) {
    // C++20 needs these fields in the order ButtonLayout declares them. The same-prop row passes
    // kShown and Keep, so it leaves standing the grab button and ad icon that the new-prop row
    // set.
    return {.useButton = kShownOff,
            .grabButton = grab,
            .throwButton = kOff,
            .punchButton = kShownOn,
            .wearButton = kHiddenOff,
            .sellButton = kHiddenOff,
            .pressButton = kHidden,
            .superPunchButton = kShownOn,
            .useAdIcon = BadgeShown::Hide,
            .grabAdIcon = grabAd,
            .priceTag = BadgeShown::Hide};
}

// An item in hand: it can be thrown; with nothing in sight there is nothing to grab; the
// fists wait for an empty hand.
constexpr ButtonLayout FullHand(ButtonState use, ButtonState sell, ButtonState grab,
                                BadgeShown useAd) {
    // grabAdIcon is left out and so stays Keep: a full hand does not change that badge, except
    // through AtShopButton(), which hides it.
    return {.useButton = use,
            .grabButton = grab,
            .throwButton = kOn,
            .punchButton = kHidden,
            .wearButton = kHiddenOff,
            .sellButton = sell,
            .pressButton = kHidden,
            .superPunchButton = kHidden,
            .useAdIcon = useAd,
            .priceTag = BadgeShown::Hide};
}

// A shop button in sight: the press button takes the grab button's place.
constexpr ButtonLayout AtShopButton(ButtonLayout layout) {
    // Overwrites the grab settings the base layout was given. The rows for other sights hide the
    // press button, so it goes away once the aim moves on.
    layout.grabButton = kHidden;
    layout.grabAdIcon = BadgeShown::Hide;
    layout.pressButton = kShownOn;
    return layout;
}

// Nothing in sight: nothing to grab, and the use and sell buttons stay shown or hidden as they
// were.
constexpr ButtonLayout NothingInSight(ButtonLayout layout) {
    // Only the shown half changes: for a usable item {Show, On} becomes {Keep, On}, so its button
    // stays switched on.
    layout.useButton.shown = ButtonShown::Keep;
    // Both halves become Keep, replacing the Hide of the base layout.
    layout.sellButton = {};
    layout.grabButton = kShownOff;
    return layout;
}

// The layouts of each hand with anything but a shop button in sight.
constexpr ButtonLayout kUsableHand = FullHand(kShownOn, kHidden, kShown, BadgeShown::WhenRewarded);
// kShown leaves the on state alone, where kUsableHand forces it on with kShownOn.
constexpr ButtonLayout kUsesItselfHand =
    FullHand(kShown, kHidden, kShown, BadgeShown::WhenRewarded);
constexpr ButtonLayout kPlainHand = FullHand(kShown, kHidden, kShownOff, BadgeShown::Keep);

// Clothing held up to the shopkeeper: sell it, for the price on the tag.
constexpr ButtonLayout SellToShopkeeper() {
    // The tag is set afterwards because FullHand() hides it.
    ButtonLayout layout = FullHand(kHidden, kShownOn, kShownOff, BadgeShown::Keep);
    layout.priceTag = BadgeShown::Show;
    return layout;
}

// Rows for one hand run from exact sights to the anySight row, which has to come last in its group
// or it would shadow the ones below it. A usable item with a new prop in sight matches neither the
// Nothing nor the ShopButton row and lands on "a usable item in hand". The anySight rows leave out
// sight, which is then not read.
constexpr ButtonRow kRows[] = {
    {.name = "hand empty, a shop button in sight",
     .hand = InHand::Empty,
     .sight = Sighted::ShopButton,
     .layout = AtShopButton(EmptyHand(kShownOff, BadgeShown::Keep))},
    {.name = "hand empty, a new prop in sight",
     .hand = InHand::Empty,
     .sight = Sighted::NewProp,
     .layout = EmptyHand(kShownOn, BadgeShown::WhenRewarded)},
    {.name = "hand empty, the same prop still in sight",
     .hand = InHand::Empty,
     .sight = Sighted::SameProp,
     .layout = EmptyHand(kShown, BadgeShown::Keep)},
    {.name = "hand empty, clothing to take in sight",
     .hand = InHand::Empty,
     .sight = Sighted::Clothing,
     .layout = EmptyHand(kShownOn, BadgeShown::Hide)},
    {.name = "hand empty",
     .hand = InHand::Empty,
     .anySight = true,
     .layout = EmptyHand(kShownOff, BadgeShown::Keep)},
    {.name = "a usable item in hand, nothing in sight",
     .hand = InHand::Usable,
     .sight = Sighted::Nothing,
     .layout = NothingInSight(kUsableHand)},
    {.name = "a usable item in hand, a shop button in sight",
     .hand = InHand::Usable,
     .sight = Sighted::ShopButton,
     .layout = AtShopButton(kUsableHand)},
    {.name = "a usable item in hand",
     .hand = InHand::Usable,
     .anySight = true,
     .layout = kUsableHand},
    {.name = "an item that uses itself in hand, nothing in sight",
     .hand = InHand::UsesItself,
     .sight = Sighted::Nothing,
     .layout = NothingInSight(kUsesItselfHand)},
    {.name = "an item that uses itself in hand, a shop button in sight",
     .hand = InHand::UsesItself,
     .sight = Sighted::ShopButton,
     .layout = AtShopButton(kUsesItselfHand)},
    {.name = "an item that uses itself in hand",
     .hand = InHand::UsesItself,
     .anySight = true,
     .layout = kUsesItselfHand},
    {.name = "a plain item in hand, nothing in sight",
     .hand = InHand::Plain,
     .sight = Sighted::Nothing,
     .layout = NothingInSight(kPlainHand)},
    {.name = "a plain item in hand, a shop button in sight",
     .hand = InHand::Plain,
     .sight = Sighted::ShopButton,
     .layout = AtShopButton(kPlainHand)},
    {.name = "a plain item in hand", .hand = InHand::Plain, .anySight = true, .layout = kPlainHand},
    {.name = "clothing in hand, a bare slot it fits in sight",
     .hand = InHand::Clothing,
     .sight = Sighted::BareSlot,
     .layout = {.useButton = kHiddenOff,
                .grabButton = kShown,
                .throwButton = kOn,
                .punchButton = kHidden,
                .wearButton = kShownOn,
                .sellButton = kHiddenOff,
                .pressButton = kHidden,
                .superPunchButton = kHidden,
                .priceTag = BadgeShown::Hide}},
    {.name = "clothing in hand, the shopkeeper in sight",
     .hand = InHand::Clothing,
     .sight = Sighted::Shopkeeper,
     .layout = SellToShopkeeper()},
    {.name = "clothing in hand, a shop button in sight",
     .hand = InHand::Clothing,
     .sight = Sighted::ShopButton,
     .layout = AtShopButton(kPlainHand)},
    {.name = "clothing in hand, nothing in sight",
     .hand = InHand::Clothing,
     .sight = Sighted::Nothing,
     .layout = NothingInSight(kPlainHand)},
    {.name = "clothing in hand", .hand = InHand::Clothing, .anySight = true, .layout = kPlainHand},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const ButtonRow> ButtonTable() {
    return kRows;
}

const ButtonRow& ButtonRowFor(ButtonCase situation) {
    for (const ButtonRow& row : kRows)
        if (row.hand == situation.hand && (row.anySight || row.sight == situation.sight))
            return row;
    // With NDEBUG the assert is gone, and an unmatched hand gets the first row, the one for an
    // empty hand at a shop button.
    assert(false && "ButtonTable: every hand needs a row that matches any sight");
    return kRows[0];
}
