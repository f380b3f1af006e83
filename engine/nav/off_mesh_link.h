#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class SceneObject;

// The link an agent is on: where it got on and where it gets off.
struct OffMeshLinkData {
    bool valid = false;
    glm::vec3 start{0};
    glm::vec3 end{0};
};

// A jump or drop the navmesh cannot see from the floors: baked into it as an extra edge between
// two points. Each end is an object (usually a child) or, when none is set, a point in this
// object's space. Ends should lie on a floor, within the agent's climb of it.
class OffMeshLink : public Component {
public:
    Ref<SceneObject> start;
    Ref<SceneObject> end;
    glm::vec3 startPoint{0};
    glm::vec3 endPoint{0, 0, 1};
    bool bidirectional = true;
    // Multiplies the link's length when paths are costed; above 1 makes agents prefer walking.
    float cost = 1;

    glm::vec3 startPosition() const;
    glm::vec3 endPosition() const;
};

}  // namespace bw
