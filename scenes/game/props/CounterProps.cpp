/*
 * Fills the counter by passing each prop builder the spot found under its CounterSpots value. The
 * pointers that the builders return are dropped, so code that needs a prop must reach it another
 * way.
 */
#include "scenes/game/props/CounterProps.h"

#include "scenes/game/CounterAndShop.h"

void BuildCounterProps(const CounterPoints& counter) {
    BuildTaser(counter.Spot(CounterSpots::Taser));
    BuildPistol(counter.Spot(CounterSpots::Pistol));
    BuildHammer(counter.Spot(CounterSpots::Hammer));
    BuildBaseballBat(counter.Spot(CounterSpots::BaseballBat));
    BuildBoxingGlove(counter.Spot(CounterSpots::BoxingGlove));
    BuildWaterGun(counter.Spot(CounterSpots::WaterGun));
    BuildFlameThrower(counter.Spot(CounterSpots::FlameThrower));
    BuildBomb(counter.Spot(CounterSpots::Bomb));
    BuildSpray(counter.Spot(CounterSpots::Spray));
    BuildJetPack(counter.Spot(CounterSpots::JetPack));
}
