#pragma once

#include "engine/core/Transform.h"
#include "game/props/BaseballBat.h"
#include "game/props/Bomb.h"
#include "game/props/BoxingGlove.h"
#include "game/props/FlameThrower.h"
#include "game/props/Hammer.h"
#include "game/props/JetPack.h"
#include "game/props/Pistol.h"
#include "game/props/Spray.h"
#include "game/props/Taser.h"
#include "game/props/WaterGun.h"

struct CounterPoints;

// Each prop resting at a spot, ready to grab; one builder file each. A display stand may build
// another of any of them at its own spot.
Taser* BuildTaser(engine::Transform& spot);
Pistol* BuildPistol(engine::Transform& spot);
Hammer* BuildHammer(engine::Transform& spot);
BaseballBat* BuildBaseballBat(engine::Transform& spot);
BoxingGlove* BuildBoxingGlove(engine::Transform& spot);
WaterGun* BuildWaterGun(engine::Transform& spot);
FlameThrower* BuildFlameThrower(engine::Transform& spot);
Bomb* BuildBomb(engine::Transform& spot);
Spray* BuildSpray(engine::Transform& spot);
JetPack* BuildJetPack(engine::Transform& spot);

// The ten props on the counter, each at its own spot.
void BuildCounterProps(const CounterPoints& counter);
