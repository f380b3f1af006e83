/*
 * Moves a scene object over the navmesh through a NavAgentMotion, which exists only while the
 * agent has been given a navmesh. Enabling registers the agent with the navigation system, which
 * hands it a mesh and then steps it. A step first checks whether the game moved the object, then
 * advances the motion and writes the result to the transform. The destination is also kept here,
 * so that it can be requested again after a new navmesh, a warp or a move by the game.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/nav/internal/nav_agent_motion.h"
#include "engine/nav/nav_system.h"
#include "engine/platform/base/assert.h"
#include "engine/platform/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/load_context.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

namespace {

// Moved farther than this since the agent last left it, the object was moved by the game.
constexpr float kMovedByGame = 1e-3f;
// Slower than this over the ground, the agent keeps its heading.
constexpr float kTurningSpeed = 0.05f;

// Brings an angle into the range -pi to pi, so that a turn goes the short way: 3/2 pi becomes -1/2
// pi. fmod keeps the sign of its input, hence the correction for negative results.
float wrapRadians(float a) {
    constexpr float kPi = 3.14159265358979f;
    a = std::fmod(a + kPi, 2 * kPi);
    return (a < 0 ? a + 2 * kPi : a) - kPi;
}

// The tunables that may not be negative, by their scene data names.
std::array<std::pair<const char*, float>, 6> unsignedFields(const NavMeshAgent& a) {
    return {{{"speed", a.speed},
             {"acceleration", a.acceleration},
             {"angularSpeed", a.angularSpeed},
             {"stoppingDistance", a.stoppingDistance},
             {"radius", a.radius},
             {"height", a.height}}};
}

bool usableFields(const NavMeshAgent& a) {
    const auto fields = unsignedFields(a);
    return isFinite(a.baseOffset) && std::all_of(fields.begin(), fields.end(), [](const auto& f) {
               return isFiniteAndNotNegative(f.second);
           });
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::checkLoadedFields(LoadContext& ctx) const {
    ctx.requireNotNegative(unsignedFields(*this));
}

void NavMeshAgent::onEnable() {
    system_ = engine().system<NavSystem>();
    if (!system_) {
        Log::warning("NavMeshAgent on " + object().path() + ": no navigation system is installed");
        return;
    }
    system_->add(*this);
}

void NavMeshAgent::onDisable() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
    motion_.reset();
    // An agent enabled again has no destination until it is given a new one.
    destination_.reset();
}

void NavMeshAgent::useNavMesh(const std::shared_ptr<const NavMesh>& mesh) {
    motion_.reset();
    if (!mesh) return;
    motion_ = std::make_unique<NavAgentMotion>(mesh);
    lastSeen_ = transform().position();
    // The object stands baseOffset above the navmesh, so that is taken off before looking for the
    // ground. A destination set on the earlier navmesh is requested again.
    if (motion_->place(lastSeen_ - kUp * baseOffset) && destination_)
        motion_->requestDestination(*destination_);
}

bool NavMeshAgent::setDestination(const glm::vec3& target) {
    BW_ASSERT(isFinite(target), "a destination must be finite");
    // Checked before the destination is stored, so a refused target leaves the earlier one in
    // place.
    if (!isOnNavMesh()) return false;
    destination_ = target;
    motion_->requestDestination(target);
    return true;
}

void NavMeshAgent::resetPath() {
    destination_.reset();
    if (motion_) motion_->resetPath();
}

bool NavMeshAgent::pathPending() const {
    return isOnNavMesh() && motion_->pathPending();
}

bool NavMeshAgent::hasPath() const {
    return isOnNavMesh() && motion_->hasPath();
}

float NavMeshAgent::remainingDistance() const {
    return isOnNavMesh() ? motion_->remainingDistance() : 0.0f;
}

glm::vec3 NavMeshAgent::velocity() const {
    return isOnNavMesh() ? motion_->velocity() : glm::vec3(0);
}

void NavMeshAgent::setVelocity(const glm::vec3& velocity) {
    BW_ASSERT(isFinite(velocity), "a velocity must be finite");
    if (isOnNavMesh()) motion_->setVelocity(velocity);
}

bool NavMeshAgent::isOnNavMesh() const {
    return motion_ && motion_->placed();
}

bool NavMeshAgent::isOnOffMeshLink() const {
    return isOnNavMesh() && motion_->onLink();
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    return isOnOffMeshLink() ? motion_->link() : OffMeshLinkData{};
}

void NavMeshAgent::completeOffMeshLink() {
    if (!isOnOffMeshLink()) return;
    motion_->completeLink();
    // A dt of zero moves the object without turning it.
    writeTransform(0);
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    BW_ASSERT(isFinite(position), "a warp target must be finite");
    // The target is taken as a point on the ground: baseOffset is not subtracted here, but is
    // added when the transform is written. A failed placement leaves the transform alone.
    if (!motion_ || !motion_->place(position)) return false;
    if (destination_) motion_->requestDestination(*destination_);
    writeTransform(0);
    return true;
}

std::optional<glm::vec3> NavMeshAgent::groundPosition() const {
    if (!isOnNavMesh() || motion_->onLink()) return std::nullopt;
    return motion_->position();
}

void NavMeshAgent::step(float dt, const glm::vec3& push) {
    if (!motion_) return;
    const glm::vec3 here = transform().position();
    // While the game carries the object over a link, its moves are only recorded. Otherwise they
    // would pass for a warp and the agent would be placed anew halfway across.
    const bool carriedByGame = motion_->onLink() && !motion_->crossingLinkItself();
    if (carriedByGame || glm::distance(here, lastSeen_) > kMovedByGame) {
        lastSeen_ = here;
        if (carriedByGame) return;
        // Moved by the game: the agent follows, as after a warp.
        if (motion_->place(here - kUp * baseOffset) && destination_)
            motion_->requestDestination(*destination_);
    }
    if (!motion_->placed()) return;
    // The tunables are public and can change between frames, so they are checked at each step that
    // moves the agent.
    BW_ASSERT(usableFields(*this),
              "a NavMeshAgent's speeds, distances and sizes must be finite and 0 or more");
    motion_->step(
        {speed, acceleration, stoppingDistance, radius, stopped_, autoTraverseOffMeshLink}, dt,
        push);
    writeTransform(dt);
}

void NavMeshAgent::writeTransform(float dt) {
    Transform& t = transform();
    t.setPosition(motion_->position() + kUp * baseOffset);
    const glm::vec3 v = motion_->velocity();
    if (dt > 0 && angularSpeed > 0 && glm::length(glm::vec2(v.x, v.z)) > kTurningSpeed) {
        const glm::vec3 forward = t.forward();
        // Headings are measured from +z toward +x. At 120 degrees per second and a dt of 0.02 the
        // turn is held to 2.4 degrees.
        const float turn = wrapRadians(std::atan2(v.x, v.z) - std::atan2(forward.x, forward.z));
        const float maxTurn = glm::radians(angularSpeed) * dt;
        t.setRotation(glm::angleAxis(glm::clamp(turn, -maxTurn, maxTurn), kUp) * t.rotation());
    }
    // Read back from the transform, so that rounding in it does not look like a move by the game
    // in the next step.
    lastSeen_ = t.position();
}

BW_REFLECT(NavMeshAgent) {
    BW_FIELD(speed);
    BW_FIELD(acceleration);
    BW_FIELD(angularSpeed);
    BW_FIELD(stoppingDistance);
    BW_FIELD(baseOffset);
    BW_FIELD(radius);
    BW_FIELD(height);
    BW_FIELD(autoTraverseOffMeshLink);
    BW_FIELD(avoidOthers);
}

}  // namespace bw
