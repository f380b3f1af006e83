#pragma once

#include <DetourPathCorridor.h>

#include <memory>
#include <optional>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/off_mesh_link.h"

namespace bw {

// What an agent asks of its motion in a frame.
struct NavAgentParams {
    float speed = 0;
    float acceleration = 0;
    float stoppingDistance = 0;
    float radius = 0;
    bool stopped = false;
    bool autoTraverseLinks = true;
};

// An agent's place on one navmesh: a Detour path corridor toward its destination, its velocity
// and the off-mesh link it may be on.
class NavAgentMotion {
public:
    explicit NavAgentMotion(std::shared_ptr<const NavMesh> mesh);

    // To the navmesh point nearest `point`, dropping any path and link; false (and not placed)
    // when the navmesh is nowhere near.
    bool place(const glm::vec3& point);
    bool placed() const { return placed_; }
    const glm::vec3& position() const { return position_; }
    const glm::vec3& velocity() const { return velocity_; }
    void setVelocity(const glm::vec3& velocity) { velocity_ = velocity; }

    // Planned at the next step, so several requests in a frame cost one search.
    void requestDestination(const glm::vec3& target) { request_ = target; }
    void resetPath();
    bool pathPending() const { return request_.has_value(); }
    bool hasPath() const { return hasPath_; }
    float remainingDistance() const;

    bool onLink() const { return link_.valid; }
    bool crossingLinkItself() const { return link_.valid && crossingLink_; }
    const OffMeshLinkData& link() const { return link_; }
    // At the link's end, walking on.
    void completeLink();

    // One frame of `dt` seconds of game time; `push` keeps it apart from other agents.
    void step(const NavAgentParams& params, float dt, const glm::vec3& push);

private:
    static constexpr int kMaxCorners = 4;

    void plan(const glm::vec3& target);
    bool retarget(const NavMesh::Point& goal);
    void updateCorners(float radius);
    bool atLinkStart(float radius) const;
    void enterLink(bool crossItself);
    void crossLink(float stepLength, float dt);
    glm::vec3 steerDirection() const;
    void moveBy(const glm::vec3& move, float dt);
    void settleIfArrived(float stoppingDistance);

    std::shared_ptr<const NavMesh> mesh_;
    dtPathCorridor corridor_;
    bool placed_ = false;
    glm::vec3 position_{0};
    glm::vec3 velocity_{0};

    std::optional<glm::vec3> request_;
    bool hasPath_ = false;
    glm::vec3 plannedGoal_{0};  // the navmesh point of the last full search
    float remaining_ = 0;

    float cornerVerts_[kMaxCorners * 3] = {};
    unsigned char cornerFlags_[kMaxCorners] = {};
    NavPolyRef cornerPolys_[kMaxCorners] = {};
    int cornerCount_ = 0;
    bool cornersReachGoal_ = false;

    OffMeshLinkData link_;
    bool crossingLink_ = false;
};

}  // namespace bw
