#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

class dtProximityGrid;

namespace bw {

struct SeparationBody {
    glm::vec3 position{0};
    float radius = 0;
    float height = 0;
    bool takesPart = false;
};

// Keeps agents from standing inside one another: each frame, every pair that overlaps in (x, z)
// and shares a floor is pushed apart by half the overlap each.
class AgentSeparation {
public:
    AgentSeparation();
    ~AgentSeparation();

    // One push per body, zero for those that take no part.
    const std::vector<glm::vec3>& pushes(const std::vector<SeparationBody>& bodies);

private:
    std::unique_ptr<dtProximityGrid> grid_;
    int gridCapacity_ = 0;
    float gridCell_ = 0;
    std::vector<glm::vec3> pushes_;
};

}  // namespace bw
