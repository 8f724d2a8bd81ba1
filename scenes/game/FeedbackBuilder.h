#pragma once

#include "game/player/PlayerInteraction.h"
#include "scenes/game/GameScreen.h"

// The answers to the player's actions: stamp marks, bursts, ticks and crosses, the floating
// verdict, coins flying to the money counter, the VIP's crown.
void BuildDecisionFeedback(PlayerInteraction& hands, const GameScreen& ui);
