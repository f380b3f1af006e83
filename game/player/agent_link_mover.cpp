/*
 * Carries the object over off-mesh links by writing its transform directly. One sequence, launched
 * at start, looks each frame for a link under the agent while the attack controller's state is
 * Walking. It raises the start event, awaits the chosen movement, and then completes the link and
 * raises the end event. The state can change during a movement, so it is tested again before the
 * link is completed.
 */
#include "game/player/agent_link_mover.h"

#include <glm/geometric.hpp>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_tweens.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "game/core/game_manager.h"
#include "game/core/layers.h"
#include "game/player/attack_controller.h"

namespace bw {

namespace {

// Compared with a squared distance, so it means within 0.00001 units.
constexpr float kArrivedSquaredDistance = 1e-10f;
constexpr float kParabolaHeight = 2;
constexpr float kParabolaSeconds = 0.5f;
constexpr float kCurveHeight = 4;
constexpr float kCurveUnitsPerSecond = 11.5f;
constexpr float kFloorSearchRadius = 3;

bool victory() {
    return GameManager::instance && GameManager::instance->state() == GameState::Victory;
}

}  // namespace

float AgentLinkMover::curveAt(float t) const {
    if (heightCurve.empty()) return 0;
    if (t <= heightCurve.front().x) return heightCurve.front().y;
    // Finds the first key at or after t and blends from the key before it, so the keys must be in
    // rising time order. With the default keys, t = 0.25 lies halfway between (0, 0) and (0.5, 1)
    // and gives 0.5.
    for (size_t i = 1; i < heightCurve.size(); ++i) {
        const glm::vec2 a = heightCurve[i - 1];
        const glm::vec2 b = heightCurve[i];
        if (t > b.x) continue;
        return b.x > a.x ? glm::mix(a.y, b.y, (t - a.x) / (b.x - a.x)) : b.y;
    }
    return heightCurve.back().y;
}

void AgentLinkMover::awake() {
    attackController = object().world().findComponent<AttackController>();
}

void AgentLinkMover::start() {
    startSequence(crossLinks());
}

bool AgentLinkMover::walking() const {
    return attackController && attackController->state == PlayerState::Walking;
}

Sequence AgentLinkMover::crossLinks() {
    // With automatic traversal on, the agent would cross the link itself and compete with the
    // movements below.
    if (auto* agent = object().getComponent<NavMeshAgent>()) agent->autoTraverseOffMeshLink = false;
    while (true) {
        // Victory ends link handling for good, because only start launches this sequence; a jump
        // already under way is finished first.
        if (victory()) co_return;
        NavMeshAgent* agent = object().getComponent<NavMeshAgent>();
        if (agent && agent->isOnOffMeshLink() && walking()) {
            onLinkStart();
            switch (moveMethod) {
                case OffMeshLinkMoveMethod::Teleport:
                    // Nothing moves here; completing the link below is the whole crossing.
                    break;
                case OffMeshLinkMoveMethod::NormalSpeed:
                    co_await moveNormalSpeed(*agent);
                    break;
                case OffMeshLinkMoveMethod::Parabola:
                    co_await moveParabola(*agent, kParabolaHeight, kParabolaSeconds);
                    break;
                case OffMeshLinkMoveMethod::Curve:
                    co_await moveCurve(*agent);
                    break;
            }
            // If the ninja stopped walking during the move, the link stays uncompleted and no end
            // event is raised. Should the agent still be on the link when walking resumes, the
            // crossing begins again, start event included.
            if (walking()) {
                agent->completeOffMeshLink();
                onLinkEnd();
            }
        }
        co_await nextFrame();
    }
}

Sequence AgentLinkMover::moveNormalSpeed(NavMeshAgent& agent) {
    const glm::vec3 end = agent.currentOffMeshLinkData().end + kUp * agent.baseOffset;
    Transform& t = transform();
    while (glm::dot(t.position() - end, t.position() - end) >= kArrivedSquaredDistance) {
        t.setPosition(moveTowards(t.position(), end, agent.speed * engine().time().deltaTime()));
        co_await nextFrame();
    }
}

Sequence AgentLinkMover::moveParabola(NavMeshAgent& agent, float height, float duration) {
    const glm::vec3 start = transform().position();
    const glm::vec3 end = agent.currentOffMeshLinkData().end + kUp * agent.baseOffset;
    for (float t = 0; t < 1;) {
        // The factor 4(t - t²) is 0 at both ends and 1 in the middle, so height is the peak of the
        // arc. At t = 0.25 it is 0.75, which lifts a jump of height 2 by 1.5 units.
        transform().setPosition(glm::mix(start, end, t) + kUp * height * 4.0f * (t - t * t));
        t += engine().time().deltaTime() / duration;
        co_await nextFrame();
    }
}

Sequence AgentLinkMover::moveCurve(NavMeshAgent& agent) {
    const glm::vec3 start = transform().position();
    const glm::vec3 end = agent.currentOffMeshLinkData().end + kUp * agent.baseOffset;
    const float duration = glm::distance(start, end) / kCurveUnitsPerSecond;
    // A link of no length leaves before the duration is used as a divisor. Otherwise the speed is
    // fixed, so 23 units take 2 seconds.
    if (duration <= 0) co_return;
    const std::string& scene = engine().scenes().activeName();
    // The turn happens only in scenes whose name begins with a capital S, and only if the attack
    // controller sits on this very object.
    if (!scene.empty() && scene.front() == 'S' && walking() &&
        object().getComponent<AttackController>())
        faceFloorNearLinkEnd(end, duration);
    for (float t = 0; t < 1;) {
        // Outside Walking the position is left alone while t runs on, so a resumed jump continues
        // further along its path.
        if (walking())
            transform().setPosition(glm::mix(start, end, t) + kUp * kCurveHeight * curveAt(t));
        // Slicing breaks off the jump; crossLinks then finds the state is not Walking and leaves
        // the link uncompleted.
        if (attackController && attackController->state == PlayerState::Slicing) co_return;
        t += engine().time().deltaTime() / duration;
        co_await nextFrame();
    }
}

void AgentLinkMover::faceFloorNearLinkEnd(const glm::vec3& linkEnd, float duration) {
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!physics) return;
    for (Collider* c : physics->overlapSphere(linkEnd, kFloorSearchRadius, LayerMask::all())) {
        // The query covers all layers, so other colliders are filtered out here. The first floor
        // collider returned sets the rotation, which need not be the nearest.
        if (c->object().layer() != layers::kFloor) continue;
        tweenRotate(transform(), c->transform().eulerAngles(), duration);
        return;
    }
}

BW_REFLECT(AgentLinkMover) {
    BW_FIELD(moveMethod);
    BW_FIELD(heightCurve);
}

}  // namespace bw
