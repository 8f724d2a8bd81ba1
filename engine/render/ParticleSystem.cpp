/*
 * Runs particle effects on the CPU. Update hands the frame's time to Simulate, which lets Advance
 * move the clock and emit whatever falls due, then moves the live particles and drops the expired
 * ones. Emission covers spans that exclude their start and include their end, so back-to-back
 * calls neither skip nor repeat a burst. Particles are moved whether or not the system is playing,
 * which is how a stopped effect fades out.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        // A system already playing is left alone, so a second Play neither rewinds the clock nor
        // repeats the opening bursts.
        if (system->playing_) continue;
        // A negative cap would turn into a huge size_t, hence the max with 0.
        system->particles_.reserve(static_cast<size_t>(std::max(system->maxParticles, 0)));
        system->playing_ = true;
        system->time_ = 0.0f;
        system->rateAccumulator_ = 0.0f;
        // Mixing in the instance id gives systems that start from the same seed different
        // sequences.
        system->random_ ^= system->GetInstanceID() * 2654435761u + 0x632BE5ABu;
        // Starting at -1 lets bursts set for time 0 pass the "later than from" test; ending at 0
        // adds no steady emission.
        system->Emission(-1.0f, 0.0f);
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->playing_ = false;
        if (clear) system->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        system->particles_.clear();
}

// Works on a stopped system too. Particles beyond maxParticles are dropped by EmitOne, and a count
// of zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

bool ParticleSystem::isEmitting() const {
    return playing_ && (loop || time_ < duration);
}

float ParticleSystem::Unit() {
    // xorshift32: effects draw their own numbers and leave the game's sequence alone.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The upper 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Range(FloatRange range) {
    return range.min + (range.max - range.min) * Unit();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 direction = Vector3::forward();
    Vector3 offset;
    float azimuth = Unit() * 2.0f * Mathf::PI;
    switch (shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // A uniform height with a uniform azimuth spreads directions evenly over the sphere;
            // picking two uniform angles would crowd the poles.
            float z = Unit() * 2.0f - 1.0f;
            if (shape == ParticleShape::Hemisphere) z = std::fabs(z);
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {r * std::cos(azimuth), r * std::sin(azimuth), z};
            offset = direction * (shapeRadius * Unit());
            break;
        }
        case ParticleShape::Cone: {
            // The square root spreads particles evenly over the cone's cross-section instead of
            // bunching them at the axis. With shapeAngle 25 the tangent is about 0.47, the most a
            // particle drifts sideways per unit forward.
            float spread = std::tan(shapeAngle * Mathf::Deg2Rad) * std::sqrt(Unit());
            direction =
                Vector3{spread * std::cos(azimuth), spread * std::sin(azimuth), 1.0f}.normalized();
            float radius = shapeRadius * std::sqrt(Unit());
            // Reusing the azimuth starts each particle on the side it leans towards, so paths fan
            // out without crossing the axis.
            offset = {radius * std::cos(azimuth), radius * std::sin(azimuth), 0.0f};
            break;
        }
    }
    Particle particle;
    particle.lifetime = std::max(0.01f, Range(startLifetime));
    particle.size = Range(startSize);
    particle.spin = Range(startSpin);
    particle.rotation = Unit() * 360.0f;
    particle.color = Color::Lerp(startColor, startColorAlt, Unit());
    Vector3 velocity = direction * Range(startSpeed);
    // World-space particles take the transform once, at birth, and stay behind when the object
    // moves; local ones keep following it.
    if (worldSpace) {
        const Transform& t = transform();
        particle.position = t.TransformPoint(offset);
        particle.velocity = t.TransformDirection(velocity);
    } else {
        particle.position = offset;
        particle.velocity = velocity;
    }
    particles_.push_back(particle);
}

// Bursts due in (from, to] of the cycle, and the steady rate over that span.
void ParticleSystem::Emission(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        if (burst.time > from && burst.time <= to) Emit(burst.count);
    }
    if (to > 0.0f) {
        // The fraction left over is carried to the next call. At a rate of 10 and 60 frames a
        // second each frame adds about 0.17, so one particle appears roughly every sixth frame.
        rateAccumulator_ += rateOverTime * (to - std::max(from, 0.0f));
        int whole = static_cast<int>(rateAccumulator_);
        rateAccumulator_ -= static_cast<float>(whole);
        Emit(whole);
    }
}

void ParticleSystem::Advance(float deltaTime) {
    if (!loop) {
        // A one-shot effect emits up to exactly duration, while its clock runs on past it so that
        // Simulate can tell emission is over.
        if (time_ < duration) Emission(time_, std::min(time_ + deltaTime, duration));
        time_ += deltaTime;
        return;
    }
    // The lower limit bounds the passes below when duration is tiny: a 0.1 s step takes about ten.
    float cycle = std::max(duration, 0.01f);
    // A step that crosses the end of a cycle is split there. With duration 1, the clock at 0.9 and
    // a step of 0.3, it emits for 0.9 to 1, fires the time-0 bursts, then emits for 0 to 0.2.
    for (float remaining = deltaTime; remaining > 0.0f;) {
        float to = std::min(time_ + remaining, cycle);
        if (to <= time_) break;  // what is left is below the clock's resolution
        Emission(time_, to);
        remaining -= to - time_;
        time_ = to;
        if (time_ >= cycle) {
            time_ = 0.0f;
            Emission(-1.0f, 0.0f);
        }
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    if (playing_) Advance(deltaTime);
    Vector3 gravity = Vector3::down() * (kGravity * gravityModifier);
    // Local particles need gravity in local axes, or a rotated object would make them fall
    // sideways.
    if (!worldSpace) gravity = transform().InverseTransformDirection(gravity);
    // Clamped at 0 so that strong drag on a long frame stops a particle instead of reversing it:
    // drag 5 over 0.3 s would give -0.5.
    float keep = std::max(0.0f, 1.0f - drag * deltaTime);
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity = (p.velocity + gravity * deltaTime) * keep;
        p.position += p.velocity * deltaTime;
        p.rotation += p.spin * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // A one-shot effect ends itself only once its last particle is gone; until then Play ignores
    // it.
    if (playing_ && !loop && time_ >= duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    RenderSystem::Current().particleSystems.Add(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Clearing as well keeps old particles from reappearing when the object is enabled again.
    Stop(false, true);
    if (RenderSystem* system = RenderSystem::Find()) system->particleSystems.Remove(this);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

}  // namespace engine
