/*
 * Turns a particle system into one of several ready-made effects by overwriting its settings. Each
 * public method fills an EffectSettings table and passes it to Apply, which does all the writing,
 * so an effect differs from another only in its numbers. Nothing is kept between calls, and
 * applying a second effect replaces every setting of the first. None of this starts the system.
 */
#include "engine/render/ParticleEffects.h"

namespace engine {

namespace {

// Everything a ready-made effect sets; the rest of the system stays as it was.
struct EffectSettings {
    // Chooses how countOrRate is read and also whether the system loops: a burst plays once, a
    // steady stream repeats.
    bool burst;
    float countOrRate;  // particles of the one burst, or particles a second
    float duration;
    FloatRange startLifetime;
    FloatRange startSpeed;
    FloatRange startSize;
    // A range with a negative and a positive end, such as -90 to 90, lets particles turn either
    // way; 0 to 0 means no spin.
    FloatRange startSpin;
    Color startColor;
    Color startColorAlt;
    Color endColor;
    float endSize;
    float gravityModifier;
    float drag;
    ParticleShape shape;
    // Varies only among the cone effects, from 7 for the narrowest to 35 for the widest. The
    // sphere and hemisphere effects all carry 25.
    float shapeAngle;
    float shapeRadius;
    ParticleBlend blend;
    // A field added here must also be copied in Apply and given a value in every table below. A
    // table that leaves it out gets the default value, usually zero, and the initialisers have to
    // follow the order of declaration.
    ParticleLook look;
};

// Copies every field of the table, so values set on the system by hand before this call are lost
// wherever the table has a field for them. Adjustments to an effect belong after it.
void Apply(ParticleSystem& s, const EffectSettings& e) {
    s.loop = !e.burst;
    s.duration = e.duration;
    // Zero for a burst, so that nothing trickles out beside it.
    s.rateOverTime = e.burst ? 0.0f : e.countOrRate;
    // Cleared for both kinds: a stream must not inherit an old burst, and applying a burst effect
    // twice must not fire it twice.
    s.bursts.clear();
    // One burst at time 0. The cast drops any fraction, so a count of 28.9 would still give 28
    // particles.
    if (e.burst) s.bursts.push_back({0.0f, static_cast<int>(e.countOrRate)});
    s.startLifetime = e.startLifetime;
    s.startSpeed = e.startSpeed;
    s.startSize = e.startSize;
    s.startSpin = e.startSpin;
    s.startColor = e.startColor;
    s.startColorAlt = e.startColorAlt;
    s.endColor = e.endColor;
    s.endSize = e.endSize;
    s.gravityModifier = e.gravityModifier;
    s.drag = e.drag;
    s.shape = e.shape;
    s.shapeAngle = e.shapeAngle;
    s.shapeRadius = e.shapeRadius;
    s.blend = e.blend;
    s.look = e.look;
}

}  // namespace

// 28 quick streaks thrown over a half sphere. The longest lifetime, 0.55, is a little more than
// the duration of 0.5, so the last sparks may still be visible when the duration has run out.
void ParticleEffects::Sparks(ParticleSystem& system) {
    Apply(system, {.burst = true,
                   .countOrRate = 28,
                   .duration = 0.5f,
                   .startLifetime = {0.25f, 0.55f},
                   .startSpeed = {3.0f, 7.0f},
                   .startSize = {0.03f, 0.06f},
                   .startSpin = {0.0f, 0.0f},
                   .startColor = Color::FromRGBA8(255, 244, 170),
                   .startColorAlt = Color::FromRGBA8(255, 170, 60),
                   .endColor = Color(1.0f, 0.4f, 0.1f, 0.0f),
                   .endSize = 0.5f,
                   .gravityModifier = 1.0f,
                   .drag = 1.5f,
                   .shape = ParticleShape::Hemisphere,
                   .shapeAngle = 25.0f,
                   .shapeRadius = 0.02f,
                   .blend = ParticleBlend::Additive,
                   .look = ParticleLook::Streak});
}

// Very short lives keep this stream sparse and flickering: at 40 a second and 0.08 to 0.2 seconds
// each, only about 3 to 8 streaks exist at once. Gravity and drag are both zero, so neither bends
// or slows them.
void ParticleEffects::Electric(ParticleSystem& system) {
    Apply(system, {.burst = false,
                   .countOrRate = 40.0f,
                   .duration = 1.0f,
                   .startLifetime = {0.08f, 0.2f},
                   .startSpeed = {1.0f, 4.0f},
                   .startSize = {0.03f, 0.05f},
                   .startSpin = {0.0f, 0.0f},
                   .startColor = Color::FromRGBA8(170, 220, 255),
                   .startColorAlt = Color::FromRGBA8(255, 255, 255),
                   .endColor = Color(0.5f, 0.6f, 1.0f, 0.0f),
                   .endSize = 0.6f,
                   .gravityModifier = 0.0f,
                   .drag = 0.0f,
                   .shape = ParticleShape::Sphere,
                   .shapeAngle = 25.0f,
                   .shapeRadius = 0.05f,
                   .blend = ParticleBlend::Additive,
                   .look = ParticleLook::Streak});
}

// At 45 a second and 0.45 to 0.8 seconds each, about 20 to 36 particles overlap at a time. Their
// colours add up, which makes the dense part of the flame the brightest. Raising the rate or the
// lifetime therefore also raises the brightness.
void ParticleEffects::Fire(ParticleSystem& system) {
    Apply(system, {.burst = false,
                   .countOrRate = 45.0f,
                   .duration = 1.0f,
                   .startLifetime = {0.45f, 0.8f},
                   .startSpeed = {2.5f, 4.0f},
                   .startSize = {0.18f, 0.3f},
                   .startSpin = {-90.0f, 90.0f},
                   .startColor = Color::FromRGBA8(255, 220, 90),
                   .startColorAlt = Color::FromRGBA8(255, 130, 30),
                   .endColor = Color(0.9f, 0.15f, 0.05f, 0.0f),
                   .endSize = 2.2f,
                   .gravityModifier = -0.25f,
                   .drag = 0.8f,
                   .shape = ParticleShape::Cone,
                   .shapeAngle = 12.0f,
                   .shapeRadius = 0.04f,
                   .blend = ParticleBlend::Additive,
                   .look = ParticleLook::Soft});
}

// All 24 drops are gone after at most 0.75 seconds, just inside the duration of 0.8. Alpha
// blending lets them cover what is behind them instead of brightening it, and a start alpha of 230
// leaves them slightly see-through.
void ParticleEffects::WaterSplash(ParticleSystem& system) {
    Apply(system, {.burst = true,
                   .countOrRate = 24,
                   .duration = 0.8f,
                   .startLifetime = {0.4f, 0.75f},
                   .startSpeed = {1.5f, 3.5f},
                   .startSize = {0.05f, 0.1f},
                   .startSpin = {0.0f, 0.0f},
                   .startColor = Color::FromRGBA8(200, 235, 255, 230),
                   .startColorAlt = Color::FromRGBA8(120, 190, 255, 230),
                   .endColor = Color(1.0f, 1.0f, 1.0f, 0.0f),
                   .endSize = 0.6f,
                   .gravityModifier = 1.0f,
                   .drag = 0.2f,
                   .shape = ParticleShape::Hemisphere,
                   .shapeAngle = 25.0f,
                   .shapeRadius = 0.05f,
                   .blend = ParticleBlend::Alpha,
                   .look = ParticleLook::Soft});
}

// The only effect with the square look, and the one with the widest spin range, -360 to 360, so
// the pieces tumble both ways. The two start colours are a green and a gold. The longest life of
// 1.5 seconds ends within the duration of 1.6.
void ParticleEffects::Cash(ParticleSystem& system) {
    Apply(system, {.burst = true,
                   .countOrRate = 26,
                   .duration = 1.6f,
                   .startLifetime = {0.9f, 1.5f},
                   .startSpeed = {2.0f, 4.0f},
                   .startSize = {0.1f, 0.16f},
                   .startSpin = {-360.0f, 360.0f},
                   .startColor = Color::FromRGBA8(70, 190, 90),
                   .startColorAlt = Color::FromRGBA8(255, 205, 60),
                   .endColor = Color(1.0f, 1.0f, 1.0f, 0.0f),
                   .endSize = 1.0f,
                   .gravityModifier = 0.6f,
                   .drag = 0.6f,
                   .shape = ParticleShape::Cone,
                   .shapeAngle = 35.0f,
                   .shapeRadius = 0.1f,
                   .blend = ParticleBlend::Alpha,
                   .look = ParticleLook::Square});
}

// Slow, long-lived particles: 12 a second living 1.4 to 2.2 seconds keep about 17 to 26 in the
// air. Alpha blending matters here, since grey added to the picture could only lighten it, never
// darken it. The start alpha of 150 lets overlapping puffs build up gradually.
void ParticleEffects::Smoke(ParticleSystem& system) {
    Apply(system, {.burst = false,
                   .countOrRate = 12.0f,
                   .duration = 1.0f,
                   .startLifetime = {1.4f, 2.2f},
                   .startSpeed = {0.3f, 0.7f},
                   .startSize = {0.25f, 0.4f},
                   .startSpin = {-30.0f, 30.0f},
                   .startColor = Color::FromRGBA8(120, 120, 130, 150),
                   .startColorAlt = Color::FromRGBA8(80, 80, 92, 150),
                   .endColor = Color(1.0f, 1.0f, 1.0f, 0.0f),
                   .endSize = 3.0f,
                   .gravityModifier = -0.05f,
                   .drag = 0.3f,
                   .shape = ParticleShape::Cone,
                   .shapeAngle = 15.0f,
                   .shapeRadius = 0.1f,
                   .blend = ParticleBlend::Alpha,
                   .look = ParticleLook::Soft});
}

// The largest burst, 70 particles sent out in all directions. Speeds from 3 to 9 spread them into
// a filled cloud rather than a thin shell, and the strongest drag of all the effects, 2, goes with
// the highest start speed. The longest life of 1 second ends before the duration of 1.2.
void ParticleEffects::Explosion(ParticleSystem& system) {
    Apply(system, {.burst = true,
                   .countOrRate = 70,
                   .duration = 1.2f,
                   .startLifetime = {0.4f, 1.0f},
                   .startSpeed = {3.0f, 9.0f},
                   .startSize = {0.3f, 0.7f},
                   .startSpin = {-120.0f, 120.0f},
                   .startColor = Color::FromRGBA8(255, 230, 120),
                   .startColorAlt = Color::FromRGBA8(255, 110, 30),
                   .endColor = Color(0.3f, 0.1f, 0.05f, 0.0f),
                   .endSize = 2.0f,
                   .gravityModifier = 0.2f,
                   .drag = 2.0f,
                   .shape = ParticleShape::Sphere,
                   .shapeAngle = 25.0f,
                   .shapeRadius = 0.2f,
                   .blend = ParticleBlend::Additive,
                   .look = ParticleLook::Soft});
}

// Slow glints born around a sphere of radius 0.45, the widest shape here, so they surround an
// object rather than leave from one point. With 14 a second living 0.6 to 1.1 seconds, about 8 to
// 15 are present at once.
void ParticleEffects::Sparkle(ParticleSystem& system) {
    Apply(system, {.burst = false,
                   .countOrRate = 14.0f,
                   .duration = 1.0f,
                   .startLifetime = {0.6f, 1.1f},
                   .startSpeed = {0.2f, 0.6f},
                   .startSize = {0.05f, 0.1f},
                   .startSpin = {0.0f, 0.0f},
                   .startColor = Color::FromRGBA8(255, 236, 140),
                   .startColorAlt = Color::FromRGBA8(255, 255, 255),
                   .endColor = Color(1.0f, 0.8f, 0.3f, 0.0f),
                   .endSize = 0.2f,
                   .gravityModifier = -0.1f,
                   .drag = 0.5f,
                   .shape = ParticleShape::Sphere,
                   .shapeAngle = 25.0f,
                   .shapeRadius = 0.45f,
                   .blend = ParticleBlend::Additive,
                   .look = ParticleLook::Soft});
}

// Fast enough to reach a body a few metres ahead before it fades.
void ParticleEffects::FlameJet(ParticleSystem& system) {
    // Before drag, the slowest and shortest-lived particle covers 6 × 0.45 = 2.7 units and the
    // fastest and longest-lived 8 × 0.65 = 5.2. Changing speed, lifetime or drag therefore changes
    // the reach of the jet. The cone of 7 is the narrowest of all the effects.
    Apply(system, {.burst = false,
                   .countOrRate = 65.0f,
                   .duration = 1.0f,
                   .startLifetime = {0.45f, 0.65f},
                   .startSpeed = {6.0f, 8.0f},
                   .startSize = {0.1f, 0.16f},
                   .startSpin = {-180.0f, 180.0f},
                   .startColor = Color::FromRGBA8(255, 236, 140),
                   .startColorAlt = Color::FromRGBA8(255, 120, 20),
                   .endColor = Color(0.85f, 0.12f, 0.04f, 0.0f),
                   .endSize = 3.5f,
                   .gravityModifier = -0.3f,
                   .drag = 1.2f,
                   .shape = ParticleShape::Cone,
                   .shapeAngle = 7.0f,
                   .shapeRadius = 0.02f,
                   .blend = ParticleBlend::Additive,
                   .look = ParticleLook::Soft});
}

// The shortest effect: every particle is gone after at most 0.1 seconds, inside the duration of
// 0.12. Being a burst, it does not loop, so each shot needs the system to be played again.
void ParticleEffects::MuzzleFlash(ParticleSystem& system) {
    Apply(system, {.burst = true,
                   .countOrRate = 14,
                   .duration = 0.12f,
                   .startLifetime = {0.05f, 0.1f},
                   .startSpeed = {1.0f, 3.0f},
                   .startSize = {0.05f, 0.11f},
                   .startSpin = {-180.0f, 180.0f},
                   .startColor = Color::FromRGBA8(255, 250, 200),
                   .startColorAlt = Color::FromRGBA8(255, 170, 50),
                   .endColor = Color(1.0f, 0.5f, 0.1f, 0.0f),
                   .endSize = 1.8f,
                   .gravityModifier = 0.0f,
                   .drag = 0.0f,
                   .shape = ParticleShape::Cone,
                   .shapeAngle = 20.0f,
                   .shapeRadius = 0.01f,
                   .blend = ParticleBlend::Additive,
                   .look = ParticleLook::Soft});
}

// The densest stream, 90 a second, which at 0.35 to 0.6 seconds each keeps about 32 to 54
// particles alive and the plume without gaps. Before drag they travel between 4 × 0.35 = 1.4 and 6
// × 0.6 = 3.6 units. Gravity is zero, so the plume keeps to the direction it is emitted in.
void ParticleEffects::Exhaust(ParticleSystem& system) {
    Apply(system, {.burst = false,
                   .countOrRate = 90.0f,
                   .duration = 1.0f,
                   .startLifetime = {0.35f, 0.6f},
                   .startSpeed = {4.0f, 6.0f},
                   .startSize = {0.12f, 0.2f},
                   .startSpin = {-90.0f, 90.0f},
                   .startColor = Color::FromRGBA8(255, 240, 170),
                   .startColorAlt = Color::FromRGBA8(255, 150, 30),
                   .endColor = Color(0.9f, 0.25f, 0.05f, 0.0f),
                   .endSize = 3.0f,
                   .gravityModifier = 0.0f,
                   .drag = 1.0f,
                   .shape = ParticleShape::Cone,
                   .shapeAngle = 9.0f,
                   .shapeRadius = 0.03f,
                   .blend = ParticleBlend::Additive,
                   .look = ParticleLook::Soft});
}

}  // namespace engine
