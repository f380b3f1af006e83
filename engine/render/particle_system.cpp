/*
 * Simulates particles on the CPU and draws them as one mesh of camera-facing quads. Each update
 * passes the frame time to simulate, which ages and moves live particles, handles floor hits,
 * removes the expired and only then emits new ones. Positions and velocities are kept in the
 * simulation space, so collisions and drawing convert local ones to world space. When a cycle ends
 * by itself, emission stops first and the system counts as playing until its last particle is
 * gone.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/base/log.h"
#include "engine/render/material_description.h"
#include "engine/render/surface_query.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/time/time.h"

BW_ENUM_NAMES(bw::ParticleSpace, {bw::ParticleSpace::Local, "Local"},
              {bw::ParticleSpace::World, "World"});
BW_ENUM_NAMES(bw::ParticleColourMode, {bw::ParticleColourMode::Constant, "Constant"},
              {bw::ParticleColourMode::RandomBetweenTwo, "RandomBetweenTwo"},
              {bw::ParticleColourMode::RandomFromGradient, "RandomFromGradient"});
BW_ENUM_NAMES(bw::EmitterShape, {bw::EmitterShape::Point, "Point"},
              {bw::EmitterShape::Sphere, "Sphere"}, {bw::EmitterShape::Hemisphere, "Hemisphere"},
              {bw::EmitterShape::Cone, "Cone"});

namespace bw {

namespace {

constexpr float kGravity = 9.81f;
// Slower than this after a bounce, a particle stays where it landed.
constexpr float kRestingSpeed = 0.1f;

MaterialPtr defaultParticleMaterial() {
    static const MaterialPtr m = [] {
        MaterialPtr d = defaultEffectMaterial()->clone();
        d->name = "Default Particle";
        TextureDesc dot;
        dot.kind = TextureKind::Radial;
        dot.colourB = glm::vec4(1, 1, 1, 0);
        d->setMainTexture(makeTexture(dot));
        return d;
    }();
    return m;
}

}  // namespace

void ParticleSystem::awake() {
    random_.setSeed(randomSeed != 0 ? uint32_t(randomSeed) : engine().random().next());
    if (playOnAwake) play();
}

void ParticleSystem::update() {
    simulate(engine().time().deltaTime());
}

void ParticleSystem::play() {
    if (playing_ && emitting_) return;
    if (!playing_) {
        cycleTime_ = 0;
        rateCarry_ = 0;
    }
    playing_ = emitting_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    // simulate does not look at the playing flag, so particles left alive here go on moving and
    // ageing.
    playing_ = emitting_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::restart() {
    stop(true);
    play();
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    glm::vec3 position{0}, direction{0, 0, 1};
    switch (shape) {
        case EmitterShape::Point:
            direction = random_.onUnitSphere();
            break;
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere:
            direction = random_.onUnitSphere();
            if (shape == EmitterShape::Hemisphere) direction.z = std::abs(direction.z);
            // The cube root spreads particles evenly through the volume: half the radius encloses
            // an eighth of it, and a draw of 0.125 lands there.
            position = direction * shapeRadius * std::cbrt(random_.value());
            break;
        case EmitterShape::Cone: {
            // The tangent grows without bound towards 90 degrees, hence the limit of 89. At 45 the
            // spread is 1, so a particle at the rim leaves at 45 degrees.
            const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
            const glm::vec2 disc = random_.insideUnitCircle();
            position = glm::vec3(disc * shapeRadius, 0);
            direction = glm::normalize(glm::vec3(disc * spread, 1));
            break;
        }
    }
    Particle p;
    p.position = position;
    p.velocity = direction * startSpeed.pick(random_);
    // World particles are placed once, at birth, so later movement of the object leaves them
    // behind.
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform().transformPoint(position);
        p.velocity = transform().transformDirection(p.velocity);
    }
    // colourOf and sizeOf divide by the lifetime, so it must stay above zero.
    p.lifetime = std::max(startLifetime.pick(random_) * startLifetimeMultiplier, 1e-4f);
    p.startSize = startSize.pick(random_);
    switch (startColourMode) {
        case ParticleColourMode::Constant:
            p.startColour = startColour;
            break;
        case ParticleColourMode::RandomBetweenTwo:
            p.startColour = glm::mix(startColour, startColour2, random_.value());
            break;
        case ParticleColourMode::RandomFromGradient:
            p.startColour = startGradient.evaluate(random_.value());
            break;
    }
    particles_.push_back(p);
}

// Bursts due in [from, to) of the cycle, and the steady rate over that span.
void ParticleSystem::emitCycleSpan(float from, float to) {
    // The end is excluded so that a burst on the border of two spans fires once, in the later one.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) emit(b.count);
    // The fraction of a particle left over is carried to the next span: at 10 per second and steps
    // of 0.016 s, each adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += rateOverTime * (to - from);
    const int due = int(std::floor(rateCarry_));
    rateCarry_ -= float(due);
    emit(due);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    const bool local = simulationSpace == ParticleSpace::Local;
    // Gravity follows world down even when the object is rotated, so local particles need that
    // direction in their own space.
    const glm::vec3 down =
        local ? transform().inverseTransformDirection({0, -1, 0}) : glm::vec3(0, -1, 0);
    // With drag 2 and a step of 0.1 s, 0.8 of the velocity remains; the lower limit of 0 stops a
    // large step from reversing it.
    const float keep = std::max(1 - drag * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.resting) continue;
        const glm::vec3 before = p.position;
        p.velocity = (p.velocity + down * (gravity * kGravity * dt)) * keep;
        p.position += p.velocity * dt;
        if (collideWithFloor && p.age < p.lifetime) collide(p, before);
    }
    // Removal comes before emission, so the places freed can be filled in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        // The minimum keeps the loop below advancing when duration is 0.
        const float span = std::max(duration, 1e-3f);
        float from = cycleTime_;
        float to = cycleTime_ + dt;
        // A step may cross the end of one or more cycles. With duration 1, time 0.9 and a step of
        // 0.3, a looping system emits for [0.9, 1) and then [0, 0.2); one that does not loop stops
        // after the first.
        while (to >= span) {
            emitCycleSpan(from, span);
            if (!looping) {
                emitting_ = false;
                break;
            }
            from = 0;
            to -= span;
        }
        if (emitting_) emitCycleSpan(from, to);
        cycleTime_ = emitting_ ? to : span;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

uint32_t ParticleSystem::layerMask() {
    // Names are resolved on first use and kept, so an unknown layer warns once; the optional tells
    // a mask of 0 from one not yet worked out.
    if (!layerMask_) {
        uint32_t mask = 0;
        for (const std::string& name : collisionLayers) {
            const int layer = engine().content().layerFromName(name);
            if (layer < 0)
                Log::warning("ParticleSystem on \"" + object().name + "\": unknown layer \"" +
                             name + "\"");
            else
                mask |= 1u << layer;
        }
        layerMask_ = mask;
    }
    return *layerMask_;
}

void ParticleSystem::collide(Particle& p, const glm::vec3& before) {
    const bool local = simulationSpace == ParticleSpace::Local;
    const glm::vec3 from = local ? transform().transformPoint(before) : before;
    const glm::vec3 to = local ? transform().transformPoint(p.position) : p.position;
    const SurfaceQuery* query = engine().system<SurfaceQuery>();
    const FloorPlane plane(floorHeight);
    // The whole path of the step is tested, so a fast particle cannot skip through a thin surface.
    // Without a SurfaceQuery system the plane at floorHeight stands in.
    const std::optional<SurfaceHit> hit =
        (query ? query : &plane)->castSegment(from, to, layerMask());
    if (!hit) return;
    const glm::vec3 velocity = local ? transform().transformDirection(p.velocity) : p.velocity;
    // bounce scales the whole reflected velocity, not just its upward part: (1, -4, 0) on a level
    // floor with bounce 0.5 gives (0.5, 2, 0).
    const glm::vec3 bounced = glm::reflect(velocity, hit->normal) * bounce;
    // Rests a hair above the surface so it is not met again at once.
    const glm::vec3 at = hit->point + hit->normal * 1e-3f;
    p.position = local ? transform().inverseTransformPoint(at) : at;
    p.velocity = local ? transform().inverseTransformDirection(bounced) : bounced;
    // With lifetime 2 and lifetimeLoss 0.25 a contact adds 0.5 s of age, and simulate may remove
    // the particle in this same step.
    p.age += p.lifetime * lifetimeLoss;
    p.resting = glm::length(bounced) < kRestingSpeed;
    floorContact(ParticleContact{hit->point, hit->normal, velocity});
}

glm::vec4 ParticleSystem::colourOf(const Particle& p) const {
    return p.startColour * colourOverLifetime.evaluate(p.age / p.lifetime);
}

float ParticleSystem::sizeOf(const Particle& p) const {
    return p.startSize * sizeOverLifetime.evaluate(p.age / p.lifetime);
}

void ParticleSystem::collect(RenderCollector& out) {
    if (particles_.empty()) return;
    Mesh& m = *mesh_;
    m.positions.clear();
    m.normals.clear();
    m.uvs.clear();
    m.colours.clear();
    m.submeshes.resize(1);
    m.submeshes[0].clear();
    const CameraView& cam = out.camera();
    const bool local = simulationSpace == ParticleSpace::Local;
    // Starts inside out so the first particle sets both corners; the early return above guarantees
    // there is one.
    Bounds bounds{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (const Particle& p : particles_) {
        const glm::vec3 c = local ? transform().transformPoint(p.position) : p.position;
        const float half = sizeOf(p) * 0.5f;
        const glm::vec3 r = cam.right * half, u = cam.up * half;
        const glm::vec4 colour = colourOf(p);
        const auto first = uint32_t(m.positions.size());
        m.positions.insert(m.positions.end(), {c - r - u, c + r - u, c + r + u, c - r + u});
        m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (int k = 0; k < 4; ++k) {
            m.normals.push_back(-cam.forward);
            m.colours.push_back(colour);
        }
        m.submeshes[0].insert(m.submeshes[0].end(),
                              {first, first + 2, first + 1, first, first + 3, first + 2});
        bounds.min = glm::min(bounds.min, c - half);
        bounds.max = glm::max(bounds.max, c + half);
    }
    m.changed();
    // Vertices are already in world space, hence the identity matrix.
    out.add(*this, mesh_, 0, drawnMaterial(0, defaultParticleMaterial()), glm::mat4(1), bounds,
            true);
}

BW_REFLECT(ParticleBurst) {
    BW_FIELD(time);
    BW_FIELD(count);
}

BW_REFLECT(ParticleSystem) {
    type.base<Renderer>();
    BW_FIELD(duration);
    BW_FIELD(looping);
    BW_FIELD(playOnAwake);
    BW_FIELD(startLifetime);
    BW_FIELD(startLifetimeMultiplier);
    BW_FIELD(startSpeed);
    BW_FIELD(startSize);
    BW_FIELD(startColourMode);
    BW_FIELD(startColour);
    BW_FIELD(startColour2);
    BW_FIELD(startGradient);
    BW_FIELD(colourOverLifetime);
    BW_FIELD(sizeOverLifetime);
    BW_FIELD(gravity);
    BW_FIELD(drag);
    BW_FIELD(simulationSpace);
    BW_FIELD(maxParticles);
    BW_FIELD(rateOverTime);
    BW_FIELD(bursts);
    BW_FIELD(shape);
    BW_FIELD(shapeRadius);
    BW_FIELD(coneAngle);
    BW_FIELD(collideWithFloor);
    BW_FIELD(collisionLayers);
    BW_FIELD(floorHeight);
    BW_FIELD(bounce);
    BW_FIELD(lifetimeLoss);
    BW_FIELD(randomSeed);
    BW_OPERATION(play);
    BW_OPERATION(stop);
    BW_OPERATION(restart);
    BW_OPERATION(emit);
}

}  // namespace bw
