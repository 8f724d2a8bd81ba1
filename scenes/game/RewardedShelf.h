#pragma once

#include "game/player/Grabbable.h"
#include "game/player/PlayerInteraction.h"
#include "game/shop/RewardedPropsHandler.h"
#include "game/shop/SpecialOfferPanel.h"
#include "scenes/game/CounterAndShop.h"
#include "scenes/game/GameScreen.h"

// The three display stands at the counter's ends where the rewarded props take turns, each
// with its ad badge, and the rotation that runs them.
RewardedPropsHandler* BuildRewardedShelf(const CounterPoints& counter);

// A prop builder's one call to put its prop into the rotation instead of on the counter: it is
// taken by watching an ad, and rests on a stand whenever its turn comes.
void OfferForAds(RewardedPropsHandler& shelf, Grabbable& prop);

// The props in the rotation: a second flame thrower, bomb, jet pack, pistol, taser and water gun,
// each with its picture for the special offer.
void OfferRewardedProps(RewardedPropsHandler& shelf);

// The special offer's pop-up on the screen, run against the shelf's pool.
SpecialOfferPanel* BuildSpecialOffer(const GameScreen& ui, RewardedPropsHandler& shelf);

// The ad badges of the grab and use buttons and the grab button's 2 s unlock ring.
void WireRewardedBadges(PlayerInteraction& hands, const GameScreen& ui);
