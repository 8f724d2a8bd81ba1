#pragma once

#include "engine/core/GameObject.h"

// The in-world ad board on the facade: the house poster, with the native-ad component drawing
// its ad over it when the doorkeeper comes near, and the handler that reports the board's revenue
// and lets it fetch again a while after he has walked away.
engine::GameObject* BuildImmersiveAdBoard();

// What the board's trigger volume notices of the doorkeeper: a body tagged "Player" that only
// overlaps (it pushes nothing and the aim and other rays pass through it).
void AddPlayerPresence(engine::GameObject& player);
