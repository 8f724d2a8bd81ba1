#pragma once

#include <span>
#include <string_view>

// [SECTION] the layout of the eight action buttons
enum class ButtonShown { Keep, Show, Hide };
enum class ButtonActive { Keep, On, Off };
// Keep, Show, Hide, or shown exactly while the item it is about needs a rewarded ad.
enum class BadgeShown { Keep, Show, Hide, WhenRewarded };

struct ButtonState {
    ButtonShown shown = ButtonShown::Keep;
    ButtonActive active = ButtonActive::Keep;
};

// What one aim check does to the buttons and badges; Keep leaves a thing as it was (an item
// that uses itself switches the use button on when it is ready, and the aim check leaves it).
struct ButtonLayout {
    ButtonState useButton;
    ButtonState grabButton;
    ButtonState throwButton;
    ButtonState punchButton;
    ButtonState wearButton;
    ButtonState sellButton;
    ButtonState pressButton;
    ButtonState superPunchButton;
    BadgeShown useAdIcon = BadgeShown::Keep;   // about the held item
    BadgeShown grabAdIcon = BadgeShown::Keep;  // about the prop in sight
    BadgeShown priceTag = BadgeShown::Keep;
};

// [SECTION] the cases
// What is in the hand, as far as the buttons care. Clothing: a loose clothing item, which can
// be put on and which the shopkeeper buys.
enum class InHand { Empty, Usable, UsesItself, Plain, Clothing };
// What the aim check found, as far as the buttons care. Something: a hit that is none of the
// others; NewProp / SameProp: a prop on the counter, not yet / already targeted; Clothing: a
// worn item of a visitor at the counter or a loose one, to take with the empty hand; BareSlot:
// a bare slot of a visitor at the counter that the clothing in hand fits; Shopkeeper and
// ShopButton: the shop corner's man and one of its buttons.
enum class Sighted { Nothing, Something, NewProp, SameProp, Clothing, BareSlot, Shopkeeper, ShopButton };

struct ButtonCase {
    InHand hand = InHand::Empty;
    Sighted sight = Sighted::Nothing;
};

// One row: the cases it matches (`anySight` ignores the sight) and its layout. A new item adds
// a value above and a row to the table, before the rows it must win over.
struct ButtonRow {
    std::string_view name;
    InHand hand;
    Sighted sight;
    bool anySight = false;
    ButtonLayout layout;
};

std::span<const ButtonRow> ButtonTable();
// The first row that matches; every case has one.
const ButtonRow& ButtonRowFor(ButtonCase situation);
