#include "game/player/ButtonTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct RowCase {
    InHand hand;
    Sighted sight;
    std::string_view row;  // the row that must win
    ButtonActive grab;
    ButtonActive throwing;
    ButtonActive use;
    ButtonShown useShown;
    BadgeShown grabAd;
};

constexpr ButtonActive K = ButtonActive::Keep, On = ButtonActive::On, Off = ButtonActive::Off;

// One case per row, and a case for each row that must lose to an earlier one. Each: the hand,
// the sight and the row that wins; the grab, throw and use buttons' active states; whether the
// use button shows; the grab button's ad badge.
const RowCase kCases[] = {
    {InHand::Empty, Sighted::NewProp, "hand empty, a new prop in sight", On, Off, Off,
     ButtonShown::Show, BadgeShown::WhenRewarded},
    {InHand::Empty, Sighted::SameProp, "hand empty, the same prop still in sight", K, Off, Off,
     ButtonShown::Show, BadgeShown::Keep},
    {InHand::Empty, Sighted::Clothing, "hand empty, clothing to take in sight", On, Off, Off,
     ButtonShown::Show, BadgeShown::Hide},
    {InHand::Empty, Sighted::Nothing, "hand empty", Off, Off, Off, ButtonShown::Show,
     BadgeShown::Keep},
    {InHand::Empty, Sighted::Something, "hand empty", Off, Off, Off, ButtonShown::Show,
     BadgeShown::Keep},
    {InHand::Usable, Sighted::Nothing, "a usable item in hand, nothing in sight", Off, On, On,
     ButtonShown::Keep, BadgeShown::Keep},
    {InHand::Usable, Sighted::NewProp, "a usable item in hand", K, On, On, ButtonShown::Show,
     BadgeShown::Keep},
    {InHand::UsesItself, Sighted::Nothing, "an item that uses itself in hand, nothing in sight",
     Off, On, K, ButtonShown::Keep, BadgeShown::Keep},
    {InHand::UsesItself, Sighted::Something, "an item that uses itself in hand", K, On, K,
     ButtonShown::Show, BadgeShown::Keep},
    {InHand::Plain, Sighted::Nothing, "a plain item in hand, nothing in sight", Off, On, K,
     ButtonShown::Keep, BadgeShown::Keep},
    {InHand::Plain, Sighted::SameProp, "a plain item in hand", Off, On, K, ButtonShown::Show,
     BadgeShown::Keep},
    {InHand::Clothing, Sighted::BareSlot, "clothing in hand, a bare slot it fits in sight", K, On,
     Off, ButtonShown::Hide, BadgeShown::Keep},
    {InHand::Plain, Sighted::Shopkeeper, "a plain item in hand", Off, On, K, ButtonShown::Show,
     BadgeShown::Keep},
    // [SECTION] the shop corner
    {InHand::Empty, Sighted::ShopButton, "hand empty, a shop button in sight", K, Off, Off,
     ButtonShown::Show, BadgeShown::Hide},
    {InHand::Empty, Sighted::Shopkeeper, "hand empty", Off, Off, Off, ButtonShown::Show,
     BadgeShown::Keep},
    {InHand::Usable, Sighted::ShopButton, "a usable item in hand, a shop button in sight", K, On,
     On, ButtonShown::Show, BadgeShown::Hide},
    {InHand::UsesItself, Sighted::ShopButton,
     "an item that uses itself in hand, a shop button in sight", K, On, K, ButtonShown::Show,
     BadgeShown::Hide},
    {InHand::Plain, Sighted::ShopButton, "a plain item in hand, a shop button in sight", K, On, K,
     ButtonShown::Show, BadgeShown::Hide},
    {InHand::Clothing, Sighted::Shopkeeper, "clothing in hand, the shopkeeper in sight", Off, On, K,
     ButtonShown::Hide, BadgeShown::Keep},
    {InHand::Clothing, Sighted::ShopButton, "clothing in hand, a shop button in sight", K, On, K,
     ButtonShown::Show, BadgeShown::Hide},
    {InHand::Clothing, Sighted::Nothing, "clothing in hand, nothing in sight", Off, On, K,
     ButtonShown::Keep, BadgeShown::Keep},
    {InHand::Clothing, Sighted::Clothing, "clothing in hand", Off, On, K, ButtonShown::Show,
     BadgeShown::Keep},
};

TEST(ButtonTableTest, EachCaseGetsItsRowAndEveryRowIsSomeCasesAnswer) {
    std::set<std::string_view> answered;
    for (const RowCase& c : kCases) {
        const ButtonRow& row = ButtonRowFor({c.hand, c.sight});
        SCOPED_TRACE(std::string(c.row));
        EXPECT_EQ(row.name, c.row);
        EXPECT_EQ(row.layout.grabButton.active, c.grab);
        EXPECT_EQ(row.layout.throwButton.active, c.throwing);
        EXPECT_EQ(row.layout.useButton.active, c.use);
        EXPECT_EQ(row.layout.useButton.shown, c.useShown);
        EXPECT_EQ(row.layout.grabAdIcon, c.grabAd);
        answered.insert(row.name);
    }
    for (const ButtonRow& row : ButtonTable())
        EXPECT_TRUE(answered.contains(row.name)) << "no case reaches \"" << row.name << "\"";
}

// The wear button is on exactly while clothing in hand meets a bare slot it fits, and then
// the use and sell buttons make way; the fists punch exactly when the hand is empty; an item in
// hand can always be thrown, an empty hand never. The press button is shown exactly while a
// shop button is in sight, and the grab button then hides; the sell button and the price tag
// show only for clothing held up to the shopkeeper.
TEST(ButtonTableTest, WearPressAndSellShowWhereTheyActAndTheFistsOnlyForAnEmptyHand) {
    for (const ButtonRow& row : ButtonTable()) {
        SCOPED_TRACE(std::string(row.name));
        bool wearReady = row.hand == InHand::Clothing && row.sight == Sighted::BareSlot;
        EXPECT_EQ(row.layout.wearButton.shown, wearReady ? ButtonShown::Show : ButtonShown::Hide);
        EXPECT_EQ(row.layout.wearButton.active, wearReady ? ButtonActive::On : ButtonActive::Off);
        if (wearReady) {
            EXPECT_EQ(row.layout.useButton.shown, ButtonShown::Hide);
            EXPECT_EQ(row.layout.sellButton.shown, ButtonShown::Hide);
        }
        ButtonShown fists = row.hand == InHand::Empty ? ButtonShown::Show : ButtonShown::Hide;
        EXPECT_EQ(row.layout.punchButton.shown, fists);
        EXPECT_EQ(row.layout.superPunchButton.shown, fists);
        EXPECT_EQ(row.layout.throwButton.active, row.hand == InHand::Empty ? Off : On);
        bool notUsable = row.hand == InHand::Plain || row.hand == InHand::Clothing;
        EXPECT_EQ(row.layout.useAdIcon, row.hand == InHand::Empty ? BadgeShown::Hide
                                        : notUsable               ? BadgeShown::Keep
                                                                  : BadgeShown::WhenRewarded);
        bool shopButton = !row.anySight && row.sight == Sighted::ShopButton;
        EXPECT_EQ(row.layout.pressButton.shown, shopButton ? ButtonShown::Show : ButtonShown::Hide);
        if (shopButton) {
            EXPECT_EQ(row.layout.grabButton.shown, ButtonShown::Hide);
        }
        bool selling = row.hand == InHand::Clothing && row.sight == Sighted::Shopkeeper;
        EXPECT_EQ(row.layout.sellButton.active == ButtonActive::On, selling);
        EXPECT_EQ(row.layout.priceTag, selling ? BadgeShown::Show : BadgeShown::Hide);
    }
}

}  // namespace
