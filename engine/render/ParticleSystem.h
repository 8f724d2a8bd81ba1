#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

enum class ParticleShape {
    Point,
    Sphere,      // out in every direction from a ball of shapeRadius
    Hemisphere,  // the same, forward half only
    Cone,        // along forward, spread by shapeAngle, from a disc of shapeRadius
};

enum class ParticleBlend { Alpha, Additive };

enum class ParticleLook {
    Soft,    // a round, soft-edged dot (smoke, fire, water)
    Square,  // a hard rectangle twice as wide as high (bills, confetti)
    Streak,  // stretched along its motion (sparks)
};

struct Particle {
    Vector3 position;  // world or local space, as the system simulates
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float rotation = 0.0f;  // degrees about the view axis
    float spin = 0.0f;      // degrees per second
    Color color;
};

// A particle effect, simulated headless so that emission, isPlaying and counts behave the same
// in tests as on screen. Play(), Stop() and Clear() act on the effects below too by default.
class ParticleSystem : public Behaviour {
public:
    // [SECTION] main
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;  // starts whenever the object becomes active
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{2.0f, 2.0f};
    FloatRange startSize{0.1f, 0.1f};
    FloatRange startSpin{0.0f, 0.0f};
    Color startColor = Color::white();
    Color startColorAlt = Color::white();  // each particle picks between the two
    float gravityModifier = 0.0f;
    float drag = 0.0f;  // fraction of speed lost per second
    int maxParticles = 300;
    bool worldSpace = true;

    // [SECTION] emission and shape
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.05f;

    // [SECTION] over the lifetime
    Color endColor = Color::white();  // multiplies the colour at the end, alpha included
    float endSize = 1.0f;             // multiplies the size at the end

    // [SECTION] look
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleLook look = ParticleLook::Soft;

    // [SECTION] control
    void Play(bool withChildren = true);
    // Ends emission; live particles fade out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // From Play() until Stop(), or for a one-shot effect until its duration has passed and
    // its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    // Advances the effect; Update calls it with the frame's delta time.
    void Simulate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void EmitOne();
    void Emission(float from, float to);
    void Advance(float deltaTime);
    float Range(FloatRange range);
    float Unit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float rateAccumulator_ = 0.0f;
    uint32_t random_ = 0x9E3779B9u;
};

}  // namespace engine
