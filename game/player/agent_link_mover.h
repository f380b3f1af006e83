#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/event.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class NavMeshAgent;

enum class OffMeshLinkMoveMethod : int { Teleport = 0, NormalSpeed = 1, Parabola = 2, Curve = 3 };

// On the ninja: carries its navigation agent across off-mesh links, only while it walks.
class AgentLinkMover : public Component {
public:
    OffMeshLinkMoveMethod moveMethod = OffMeshLinkMoveMethod::Parabola;
    // Height over a Curve jump, as (time, value) keys joined by straight lines: time is the share
    // of the jump [0, 1], and a value of 1 lifts the ninja 4 units.
    std::vector<glm::vec2> heightCurve{{0, 0}, {0.5f, 1}, {1, 0}};
    Event<> onLinkStart;
    Event<> onLinkEnd;
    Ref<AttackController> attackController;

    // The height curve at t, held flat beyond its first and last keys.
    float curveAt(float t) const;

protected:
    void awake() override;
    void start() override;

private:
    Sequence crossLinks();
    Sequence moveNormalSpeed(NavMeshAgent& agent);
    Sequence moveParabola(NavMeshAgent& agent, float height, float duration);
    Sequence moveCurve(NavMeshAgent& agent);
    void faceFloorNearLinkEnd(const glm::vec3& linkEnd, float duration);
    bool walking() const;
};

}  // namespace bw

BW_ENUM_NAMES(bw::OffMeshLinkMoveMethod, {bw::OffMeshLinkMoveMethod::Teleport, "Teleport"},
              {bw::OffMeshLinkMoveMethod::NormalSpeed, "NormalSpeed"},
              {bw::OffMeshLinkMoveMethod::Parabola, "Parabola"},
              {bw::OffMeshLinkMoveMethod::Curve, "Curve"});
