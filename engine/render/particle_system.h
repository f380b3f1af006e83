#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/float_range.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/scene/event.h"
#include "engine/time/random.h"

namespace bw {

enum class ParticleSpace { Local, World };
enum class ParticleColourMode { Constant, RandomBetweenTwo, RandomFromGradient };
// Cone and hemisphere open towards the object's forward (+Z).
enum class EmitterShape { Point, Sphere, Hemisphere, Cone };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

struct Particle {
    glm::vec3 position{0};  // in the simulation space
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    glm::vec4 startColour{1};
    bool resting = false;  // came to a stop on a surface
};

struct ParticleContact {
    glm::vec3 point{0};  // world space
    glm::vec3 normal{0, 1, 0};
    glm::vec3 velocity{0};  // before the bounce
};

// Billboard particles simulated in scaled game time: bursts and a steady rate, start values,
// colour and size over life, gravity, and an optional floor that reports each contact.
class ParticleSystem : public Renderer {
public:
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    FloatRange startLifetime{1, 1};
    float startLifetimeMultiplier = 1;
    FloatRange startSpeed{2, 2};
    FloatRange startSize{0.2f, 0.2f};
    ParticleColourMode startColourMode = ParticleColourMode::Constant;
    glm::vec4 startColour{1};
    glm::vec4 startColour2{1};
    Gradient startGradient;
    Gradient colourOverLifetime;  // no keys: white throughout
    Curve sizeOverLifetime;       // no keys: 1 throughout
    float gravity = 0;            // multiples of 9.81 m/s² downwards
    float drag = 0;               // share of speed lost per second
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 500;
    float rateOverTime = 0;
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Sphere;
    float shapeRadius = 0.1f;
    float coneAngle = 25;  // degrees from the axis
    bool collideWithFloor = false;
    std::vector<std::string> collisionLayers{"Floor"};
    float floorHeight = 0;  // used when no surface query is installed
    float bounce = 0.3f;
    float lifetimeLoss = 0;  // share of its lifetime a particle loses on each contact
    int randomSeed = 0;      // 0: drawn from the engine's random

    // Raised for every floor contact.
    Event<const ParticleContact&> floorContact;

    void play();
    // Stops emitting; live particles play out unless `clear`.
    void stop(bool clear = false);
    void restart();
    void clear();
    void emit(int count);
    // From play until stop, or until a finished cycle's last particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    // Advances by `dt` seconds; the frame update calls it with the scaled frame time.
    void simulate(float dt);
    // The colour and size of a particle as drawn.
    glm::vec4 colourOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    void collect(RenderCollector& out) override;

protected:
    void awake() override;
    void update() override;

private:
    void emitCycleSpan(float from, float to);
    void spawn();
    void collide(Particle& p, const glm::vec3& before);
    uint32_t layerMask();

    Random random_;
    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    std::optional<uint32_t> layerMask_;
    MeshPtr mesh_ = std::make_shared<Mesh>();
};

}  // namespace bw
