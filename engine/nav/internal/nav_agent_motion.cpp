/*
 * Moves one agent over a navmesh along a Detour path corridor. A requested destination waits for
 * the next step, which plans it, finds the next corners, steers toward the first with limited
 * acceleration and lets the corridor keep the result on the mesh. Reaching the start of an
 * off-mesh link suspends this: the agent either crosses in a straight line by itself or waits for
 * completeLink(). place() must succeed before step() does anything, and position_ follows the
 * corridor's position except during a link.
 */
#include "engine/nav/internal/nav_agent_motion.h"

#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace bw {

namespace {

// Also the size of plan()'s path buffer, so whatever the search returns fits the corridor.
constexpr int kMaxCorridorPolys = 256;
// Closer than this to where it should stop, an agent has arrived.
constexpr float kArriveTolerance = 1e-3f;
// A moving destination is followed along the corridor until it drifts this far from the last
// full search; then it is searched again, so chasers keep short paths without searching each frame.
constexpr float kFullSearchDrift = 2.0f;
constexpr float kRetargetSlack = 0.1f;
// As far ahead as the corridor is straightened, in agent radii.
constexpr float kVisibilityRadii = 30.0f;
constexpr float kSmallestMove = 1e-6f;
// Agents without a radius still get on a link this close to its start.
constexpr float kMinLinkReach = 0.05f;

glm::vec3 ground(const glm::vec3& v) {
    return {v.x, 0, v.z};
}

glm::vec3 point(const float* xyz) {
    return {xyz[0], xyz[1], xyz[2]};
}

glm::vec3 clampLength(const glm::vec3& v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

}  // namespace

NavAgentMotion::NavAgentMotion(std::shared_ptr<const NavMesh> mesh) : mesh_(std::move(mesh)) {
    corridor_.init(kMaxCorridorPolys);
}

bool NavAgentMotion::place(const glm::vec3& point) {
    const auto spot = mesh_->nearest(point, mesh_->searchExtents());
    placed_ = spot.has_value();
    link_ = {};
    crossingLink_ = false;
    hasPath_ = false;
    request_.reset();
    velocity_ = glm::vec3(0);
    remaining_ = 0;
    cornerCount_ = 0;
    if (!placed_) return false;
    position_ = spot->position;
    corridor_.reset(spot->ref, &position_.x);
    return true;
}

void NavAgentMotion::resetPath() {
    request_.reset();
    hasPath_ = false;
    remaining_ = 0;
    cornerCount_ = 0;
    // On a link the corridor already stands at the far end, where completeLink() takes the
    // position from, so it is left alone.
    if (placed_ && !link_.valid) corridor_.reset(corridor_.getFirstPoly(), &position_.x);
}

float NavAgentMotion::remainingDistance() const {
    if (request_) return std::numeric_limits<float>::infinity();
    return hasPath_ ? remaining_ : 0.0f;
}

void NavAgentMotion::completeLink() {
    if (!link_.valid) return;
    position_ = point(corridor_.getPos());
    link_ = {};
    crossingLink_ = false;
    velocity_ = glm::vec3(0);
}

void NavAgentMotion::step(const NavAgentParams& params, float dt, const glm::vec3& push) {
    if (!placed_ || dt <= 0) return;
    if (link_.valid) {
        if (crossingLink_) crossLink(params.speed * dt, dt);
        return;  // otherwise the game carries the agent across
    }
    if (request_) plan(*request_);

    glm::vec3 desired(0);
    float maxAdvance = FLT_MAX;
    if (hasPath_) {
        updateCorners(params.radius);
        if (!params.stopped && atLinkStart(params.radius))
            return enterLink(params.autoTraverseLinks);
        const float toStop = remaining_ - params.stoppingDistance;
        // Past the corners in view remaining_ is a straight-line estimate that can be too short,
        // so arrival waits until the goal is among them.
        if (cornersReachGoal_ && toStop <= kArriveTolerance) {
            velocity_ = glm::vec3(0);  // Detour has no stopping: stop dead, so nothing drifts on
            if (glm::length(push) > kSmallestMove) moveBy(push, dt);
            return;
        }
        if (!params.stopped) {
            float speed = params.speed;
            // With acceleration 8 and 1 left to go, the cap is sqrt(2 * 8 * 1) = 4; toStop is
            // above 0 here, so the root is real.
            if (cornersReachGoal_) {
                // Brake so it can stop at the stopping distance, and never pass that point.
                speed = std::min(speed, std::sqrt(2.0f * params.acceleration * toStop));
                maxAdvance = toStop;
            }
            desired = steerDirection() * speed;
        }
    }
    // Stopped or without a path, desired is 0 and the agent slows down at the same rate:
    // acceleration 8 over 0.1 s changes the velocity by at most 0.8.
    const glm::vec3 change = clampLength(desired - ground(velocity_), params.acceleration * dt);
    velocity_ = ground(velocity_) + change;
    moveBy(clampLength(velocity_ * dt, maxAdvance) + push, dt);
    if (hasPath_) settleIfArrived(params.stoppingDistance);
}

void NavAgentMotion::plan(const glm::vec3& target) {
    request_.reset();
    const auto goal = mesh_->nearest(target, mesh_->searchExtents());
    // A failed retarget may already have moved the corridor's end, so hasPath_ is cleared until a
    // full search has replaced the corridor.
    if (goal && hasPath_ && retarget(*goal)) return;
    hasPath_ = false;
    if (!goal) return;
    dtPolyRef path[kMaxCorridorPolys];
    int count = 0;
    mesh_->query().findPath(corridor_.getFirstPoly(), goal->ref, &position_.x, &goal->position.x,
                            &mesh_->filter(), path, &count, kMaxCorridorPolys);
    if (count == 0) return;
    glm::vec3 end = goal->position;
    if (path[count - 1] != goal->ref)  // out of reach: go as close as the path gets
        mesh_->query().closestPointOnPoly(path[count - 1], &goal->position.x, &end.x, nullptr);
    corridor_.setCorridor(&end.x, path, count);
    hasPath_ = true;
    // The wanted navmesh point, even when the path ends short of it, so drift is measured between
    // goals and enterLink() can request it again.
    plannedGoal_ = goal->position;
}

bool NavAgentMotion::retarget(const NavMesh::Point& goal) {
    // plannedGoal_ stays at the last full search, so small moves add up: two of 1.5 the same way
    // make 3 and force a search.
    if (glm::distance(goal.position, plannedGoal_) > kFullSearchDrift) return false;
    if (!corridor_.moveTargetPosition(&goal.position.x, &mesh_->query(), &mesh_->filter()))
        return false;
    // The corridor's end slides along the mesh and can get stuck short of the goal, say behind a
    // wall; then only a search helps.
    return glm::distance(point(corridor_.getTarget()), goal.position) < kRetargetSlack;
}

void NavAgentMotion::updateCorners(float radius) {
    dtNavMeshQuery& query = mesh_->query();
    cornerCount_ = corridor_.findCorners(cornerVerts_, cornerFlags_, cornerPolys_, kMaxCorners,
                                         &query, &mesh_->filter());
    cornersReachGoal_ =
        cornerCount_ == 0 || (cornerFlags_[cornerCount_ - 1] & DT_STRAIGHTPATH_END) != 0;
    remaining_ = 0;
    glm::vec3 from = position_;
    for (int i = 0; i < cornerCount_; ++i) {
        const glm::vec3 corner = point(&cornerVerts_[i * 3]);
        remaining_ += glm::distance(from, corner);
        from = corner;
    }
    if (!cornersReachGoal_)  // beyond the corners in view, count the straight line
        remaining_ += glm::distance(from, point(corridor_.getTarget()));
    if (cornerCount_ > 0) {
        // Aiming past the nearest corner, when there is a second, lets the corridor cut across if
        // the way there is clear.
        const int next = std::min(1, cornerCount_ - 1);
        corridor_.optimizePathVisibility(&cornerVerts_[next * 3], radius * kVisibilityRadii, &query,
                                         &mesh_->filter());
    }
}

bool NavAgentMotion::atLinkStart(float radius) const {
    if (cornerCount_ == 0) return false;
    // Detour ends the corner list at a link, so only the last corner can be one.
    const int last = cornerCount_ - 1;
    if (!(cornerFlags_[last] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) return false;
    const glm::vec3 start = point(&cornerVerts_[last * 3]);
    return glm::distance(ground(position_), ground(start)) <= std::max(radius, kMinLinkReach);
}

void NavAgentMotion::enterLink(bool crossItself) {
    const NavPolyRef linkRef = cornerPolys_[cornerCount_ - 1];
    dtPolyRef ends[2];
    OffMeshLinkData link{true, glm::vec3(0), glm::vec3(0)};
    // On success the corridor jumps to the link's far end while position_ stays on the near side.
    if (!corridor_.moveOverOffmeshConnection(linkRef, ends, &link.start.x, &link.end.x,
                                             &mesh_->query())) {
        request_ = plannedGoal_;  // the corridor lost the link: search again
        return;
    }
    link_ = link;
    crossingLink_ = crossItself;
    velocity_ = glm::vec3(0);
    cornerCount_ = 0;
}

void NavAgentMotion::crossLink(float stepLength, float dt) {
    const glm::vec3 toEnd = link_.end - position_;
    const float distance = glm::length(toEnd);
    if (distance <= stepLength) {
        // completeLink() zeroes the velocity, so the speed of this last step is set after it.
        completeLink();
        velocity_ = toEnd / dt;
        return;
    }
    const glm::vec3 move = toEnd * (stepLength / distance);
    position_ += move;
    velocity_ = move / dt;
}

glm::vec3 NavAgentMotion::steerDirection() const {
    if (cornerCount_ == 0) return glm::vec3(0);
    const glm::vec3 toCorner = ground(point(cornerVerts_) - position_);
    const float length = glm::length(toCorner);
    return length > kSmallestMove ? toCorner / length : glm::vec3(0);
}

void NavAgentMotion::moveBy(const glm::vec3& move, float dt) {
    if (glm::length(move) <= kSmallestMove) {
        velocity_ = glm::vec3(0);
        return;
    }
    const glm::vec3 from = position_;
    const glm::vec3 to = position_ + move;
    corridor_.movePosition(&to.x, &mesh_->query(), &mesh_->filter());
    position_ = point(corridor_.getPos());
    // Taken from where the corridor let the agent go, so walls take speed away and a push carries
    // into the next step's velocity.
    velocity_ = (position_ - from) / dt;
}

void NavAgentMotion::settleIfArrived(float stoppingDistance) {
    // With a bend still ahead the straight distance would be too short and could stop the agent
    // early.
    if (!cornersReachGoal_ || cornerCount_ > 1) return;
    remaining_ = glm::distance(position_, point(corridor_.getTarget()));
    if (remaining_ - stoppingDistance <= kArriveTolerance) velocity_ = glm::vec3(0);
}

}  // namespace bw
