#pragma once

#include "engine/render/ParticleSystem.h"

namespace engine {

// Ready-made settings for the game's effects; each overwrites the look and emission of a system
// and leaves its transform alone. Burst effects play once; continuous ones loop.
class ParticleEffects {
public:
    static void Sparks(ParticleSystem& system);       // burst of hot streaks (stamp, taser hit)
    static void Electric(ParticleSystem& system);     // continuous crackle (taser, electrocution)
    static void Fire(ParticleSystem& system);         // continuous flame along forward
    static void WaterSplash(ParticleSystem& system);  // burst of droplets falling back
    static void Cash(ParticleSystem& system);         // burst of green bills and gold coins
    static void Smoke(ParticleSystem& system);        // continuous soft grey puffs rising
    static void Explosion(ParticleSystem& system);    // big burst of fire and debris
    static void Sparkle(ParticleSystem& system);      // continuous golden glints (VIP)
    static void FlameJet(ParticleSystem& system);     // continuous long tongue of fire, forward
    static void MuzzleFlash(ParticleSystem& system);  // a short hot burst, forward
    static void Exhaust(ParticleSystem& system);      // continuous roaring thrust, forward
};

}  // namespace engine
