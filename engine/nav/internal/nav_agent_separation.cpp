/*
 * Pushes overlapping agents apart on the ground plane. A proximity grid is refilled with the
 * bodies that take part and queried around each one, and half of each overlap found is added to
 * that body's push. Results match the input by index and sit in a member buffer that the next call
 * overwrites.
 */
#include "engine/nav/internal/nav_agent_separation.h"

#include <DetourProximityGrid.h>

#include <algorithm>
#include <limits>

namespace bw {

namespace {

constexpr int kMaxNeighbours = 32;
// Grid ids are unsigned shorts; bodies past this many get a zero push.
constexpr int kMaxBodies = std::numeric_limits<unsigned short>::max();
// Bodies of at most one cell touch at most four cells of the grid.
constexpr int kCellsPerBody = 4;

}  // namespace

AgentSeparation::AgentSeparation() = default;

AgentSeparation::~AgentSeparation() = default;

const std::vector<glm::vec3>& AgentSeparation::pushes(const std::vector<SeparationBody>& bodies) {
    pushes_.assign(bodies.size(), glm::vec3(0));
    const int count = std::min(int(bodies.size()), kMaxBodies);
    float maxRadius = 0;
    int taking = 0;
    for (int i = 0; i < count; ++i)
        if (bodies[size_t(i)].takesPart) {
            maxRadius = std::max(maxRadius, bodies[size_t(i)].radius);
            ++taking;
        }
    if (taking < 2 || maxRadius <= 0) return pushes_;

    const float cell = 2 * maxRadius;
    if (taking * kCellsPerBody > gridCapacity_ || cell != gridCell_) {
        // Doubling keeps rebuilds rare: with room for 10 bodies, 40 entries, an eleventh needs 44
        // and gets 80.
        gridCapacity_ = std::max(taking * kCellsPerBody, 2 * gridCapacity_);
        gridCell_ = cell;
        grid_ = std::make_unique<dtProximityGrid>();  // init does not take back what it had
        grid_->init(gridCapacity_, gridCell_);
    }
    grid_->clear();
    for (int i = 0; i < count; ++i) {
        const SeparationBody& b = bodies[size_t(i)];
        if (b.takesPart)
            grid_->addItem(static_cast<unsigned short>(i), b.position.x - b.radius,
                           b.position.z - b.radius, b.position.x + b.radius,
                           b.position.z + b.radius);
    }

    unsigned short near[kMaxNeighbours];
    for (int i = 0; i < count; ++i) {
        const SeparationBody& a = bodies[size_t(i)];
        if (!a.takesPart) continue;
        // Far enough to reach the centre of the widest body that could touch this one.
        const float reach = a.radius + maxRadius;
        const int found =
            grid_->queryItems(a.position.x - reach, a.position.z - reach, a.position.x + reach,
                              a.position.z + reach, near, kMaxNeighbours);
        for (int n = 0; n < found; ++n) {
            const int j = near[n];
            if (j == i) continue;
            const SeparationBody& b = bodies[size_t(j)];
            // Agents on different floors don't touch: with heights 2 and 2, a height difference
            // above 2 rules the pair out.
            if (std::abs(a.position.y - b.position.y) > 0.5f * (a.height + b.height)) continue;
            const glm::vec2 apart(a.position.x - b.position.x, a.position.z - b.position.z);
            const float distance = glm::length(apart);
            const float overlap = a.radius + b.radius - distance;
            if (overlap <= 0) continue;
            // Bodies on the same spot part along x, the earlier one to +x.
            const glm::vec2 away =
                distance > 1e-4f ? apart / distance : glm::vec2(i < j ? 1 : -1, 0);
            // Radii 0.5 and 0.5 at distance 0.6 overlap by 0.4: this body moves 0.2, and the other
            // gets its own 0.2 on its turn.
            pushes_[size_t(i)] += glm::vec3(away.x, 0, away.y) * (0.5f * overlap);
        }
    }
    return pushes_;
}

}  // namespace bw
