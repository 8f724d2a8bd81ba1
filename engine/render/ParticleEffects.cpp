#include "engine/render/ParticleEffects.h"

namespace engine {

namespace {

void Burst(ParticleSystem& system, int count, float duration) {
    system.loop = false;
    system.duration = duration;
    system.rateOverTime = 0.0f;
    system.bursts = {{0.0f, count}};
}

void Continuous(ParticleSystem& system, float rate) {
    system.loop = true;
    system.duration = 1.0f;
    system.rateOverTime = rate;
    system.bursts.clear();
}

}  // namespace

void ParticleEffects::Sparks(ParticleSystem& s) {
    Burst(s, 28, 0.5f);
    s.startLifetime = {0.25f, 0.55f};
    s.startSpeed = {3.0f, 7.0f};
    s.startSize = {0.03f, 0.06f};
    s.startColor = Color::FromRGBA8(255, 244, 170);
    s.startColorAlt = Color::FromRGBA8(255, 170, 60);
    s.endColor = Color(1.0f, 0.4f, 0.1f, 0.0f);
    s.endSize = 0.5f;
    s.gravityModifier = 1.0f;
    s.drag = 1.5f;
    s.shape = ParticleShape::Hemisphere;
    s.shapeRadius = 0.02f;
    s.blend = ParticleBlend::Additive;
    s.look = ParticleLook::Streak;
}

void ParticleEffects::Electric(ParticleSystem& s) {
    Continuous(s, 40.0f);
    s.startLifetime = {0.08f, 0.2f};
    s.startSpeed = {1.0f, 4.0f};
    s.startSize = {0.03f, 0.05f};
    s.startColor = Color::FromRGBA8(170, 220, 255);
    s.startColorAlt = Color::FromRGBA8(255, 255, 255);
    s.endColor = Color(0.5f, 0.6f, 1.0f, 0.0f);
    s.endSize = 0.6f;
    s.gravityModifier = 0.0f;
    s.drag = 0.0f;
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.05f;
    s.blend = ParticleBlend::Additive;
    s.look = ParticleLook::Streak;
}

void ParticleEffects::Fire(ParticleSystem& s) {
    Continuous(s, 45.0f);
    s.startLifetime = {0.45f, 0.8f};
    s.startSpeed = {2.5f, 4.0f};
    s.startSize = {0.18f, 0.3f};
    s.startSpin = {-90.0f, 90.0f};
    s.startColor = Color::FromRGBA8(255, 220, 90);
    s.startColorAlt = Color::FromRGBA8(255, 130, 30);
    s.endColor = Color(0.9f, 0.15f, 0.05f, 0.0f);
    s.endSize = 2.2f;
    s.gravityModifier = -0.25f;
    s.drag = 0.8f;
    s.shape = ParticleShape::Cone;
    s.shapeAngle = 12.0f;
    s.shapeRadius = 0.04f;
    s.blend = ParticleBlend::Additive;
    s.look = ParticleLook::Soft;
}

void ParticleEffects::WaterSplash(ParticleSystem& s) {
    Burst(s, 24, 0.8f);
    s.startLifetime = {0.4f, 0.75f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.05f, 0.1f};
    s.startColor = Color::FromRGBA8(200, 235, 255, 230);
    s.startColorAlt = Color::FromRGBA8(120, 190, 255, 230);
    s.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    s.endSize = 0.6f;
    s.gravityModifier = 1.0f;
    s.drag = 0.2f;
    s.shape = ParticleShape::Hemisphere;
    s.shapeRadius = 0.05f;
    s.blend = ParticleBlend::Alpha;
    s.look = ParticleLook::Soft;
}

void ParticleEffects::Cash(ParticleSystem& s) {
    Burst(s, 26, 1.6f);
    s.startLifetime = {0.9f, 1.5f};
    s.startSpeed = {2.0f, 4.0f};
    s.startSize = {0.1f, 0.16f};
    s.startSpin = {-360.0f, 360.0f};
    s.startColor = Color::FromRGBA8(70, 190, 90);
    s.startColorAlt = Color::FromRGBA8(255, 205, 60);
    s.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    s.endSize = 1.0f;
    s.gravityModifier = 0.6f;
    s.drag = 0.6f;
    s.shape = ParticleShape::Cone;
    s.shapeAngle = 35.0f;
    s.shapeRadius = 0.1f;
    s.blend = ParticleBlend::Alpha;
    s.look = ParticleLook::Square;
}

void ParticleEffects::Smoke(ParticleSystem& s) {
    Continuous(s, 12.0f);
    s.startLifetime = {1.4f, 2.2f};
    s.startSpeed = {0.3f, 0.7f};
    s.startSize = {0.25f, 0.4f};
    s.startSpin = {-30.0f, 30.0f};
    s.startColor = Color::FromRGBA8(120, 120, 130, 150);
    s.startColorAlt = Color::FromRGBA8(80, 80, 92, 150);
    s.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    s.endSize = 3.0f;
    s.gravityModifier = -0.05f;
    s.drag = 0.3f;
    s.shape = ParticleShape::Cone;
    s.shapeAngle = 15.0f;
    s.shapeRadius = 0.1f;
    s.blend = ParticleBlend::Alpha;
    s.look = ParticleLook::Soft;
}

void ParticleEffects::Explosion(ParticleSystem& s) {
    Burst(s, 70, 1.2f);
    s.startLifetime = {0.4f, 1.0f};
    s.startSpeed = {3.0f, 9.0f};
    s.startSize = {0.3f, 0.7f};
    s.startSpin = {-120.0f, 120.0f};
    s.startColor = Color::FromRGBA8(255, 230, 120);
    s.startColorAlt = Color::FromRGBA8(255, 110, 30);
    s.endColor = Color(0.3f, 0.1f, 0.05f, 0.0f);
    s.endSize = 2.0f;
    s.gravityModifier = 0.2f;
    s.drag = 2.0f;
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.2f;
    s.blend = ParticleBlend::Additive;
    s.look = ParticleLook::Soft;
}

void ParticleEffects::Sparkle(ParticleSystem& s) {
    Continuous(s, 14.0f);
    s.startLifetime = {0.6f, 1.1f};
    s.startSpeed = {0.2f, 0.6f};
    s.startSize = {0.05f, 0.1f};
    s.startColor = Color::FromRGBA8(255, 236, 140);
    s.startColorAlt = Color::FromRGBA8(255, 255, 255);
    s.endColor = Color(1.0f, 0.8f, 0.3f, 0.0f);
    s.endSize = 0.2f;
    s.gravityModifier = -0.1f;
    s.drag = 0.5f;
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.45f;
    s.blend = ParticleBlend::Additive;
    s.look = ParticleLook::Soft;
}

}  // namespace engine
