#pragma once

#include <memory>
#include <optional>

#include "engine/nav/off_mesh_link.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace bw {

class NavAgentMotion;
class NavMesh;
class NavSystem;

// Walks its object over the scene's navmesh toward a destination. The object is where the agent
// is: each frame the agent writes its position (the navmesh height + baseOffset) and turns it
// toward where it goes. Moving the object from code moves the agent there too, as a warp would.
// Removing or disabling the component leaves the object where it stands. Every number given must
// be finite, and all but baseOffset 0 or more (BW_ASSERT when the agent takes them; scene data
// holding less fails to load).
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float baseOffset = 0.0f;
    // The agent's body, kept apart from other agents' (the navmesh is carved for the agent in
    // NavBuildSettings).
    float radius = 0.5f;
    float height = 2.0f;
    // Off: the agent waits at a link's start until the game calls completeOffMeshLink().
    bool autoTraverseOffMeshLink = true;
    // Agents that avoid others push each other apart.
    bool avoidOthers = true;

    NavMeshAgent();
    ~NavMeshAgent() override;
    void checkLoadedFields(LoadContext& ctx) const override;

    // False when the agent is not on a navmesh. The path is searched in this frame's navigation
    // update; until then pathPending() holds.
    [[nodiscard]] bool setDestination(const glm::vec3& target);
    std::optional<glm::vec3> destination() const { return destination_; }
    void resetPath();
    bool pathPending() const;
    bool hasPath() const;
    // Along the path; infinite while the path is pending, 0 without a path.
    float remainingDistance() const;

    // A stopped agent keeps its path and brakes at its acceleration.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);

    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const;
    // The game has carried the object across: the agent goes on from the link's end.
    void completeOffMeshLink();
    // To the navmesh point nearest `position`; false when there is none near.
    [[nodiscard]] bool warp(const glm::vec3& position);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavSystem;
    // The navigation system's calls: a new navmesh (or none), and one frame.
    void useNavMesh(const std::shared_ptr<const NavMesh>& mesh);
    void step(float dt, const glm::vec3& push);
    // Where the agent stands on the navmesh, when it does and is not on a link.
    std::optional<glm::vec3> groundPosition() const;

    bool placeAt(const glm::vec3& objectPosition);
    void writeTransform(float dt);

    std::unique_ptr<NavAgentMotion> motion_;
    NavSystem* system_ = nullptr;
    std::optional<glm::vec3> destination_;
    bool stopped_ = false;
    glm::vec3 lastSeen_{0};  // the object's position as the agent last left it
};

}  // namespace bw
