#pragma once

#include "game/session/GameManager.h"
#include "scenes/game/CounterAndShop.h"
#include "scenes/game/GameScreen.h"
#include "scenes/game/PlayerRigBuilder.h"

// The player's hands and controls: the input component and first-person look on the player,
// the interaction controller with its hand animators, the on-screen buttons and look pad, both
// stamps on the counter, and the VIP and revive panels' buttons, wired to `game`.
void BuildPlayerControls(GameManager& game, const PlayerRig& rig, const GameScreen& ui,
                         const CounterPoints& counter);
