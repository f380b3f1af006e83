/*
 * Finds the two ends of a link from the transforms as they are at each call. An end object, when
 * set, takes precedence over the matching point.
 */
#include "engine/nav/off_mesh_link.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

glm::vec3 OffMeshLink::startPosition() const {
    return start ? start->transform().position() : transform().transformPoint(startPoint);
}

glm::vec3 OffMeshLink::endPosition() const {
    // With no end object, the default (0, 0, 1) on an unturned, unscaled object at (5, 0, 0) gives
    // (5, 0, 1).
    return end ? end->transform().position() : transform().transformPoint(endPoint);
}

BW_REFLECT(OffMeshLink) {
    type.field("start", &OffMeshLink::start)
        .field("end", &OffMeshLink::end)
        .field("startPoint", &OffMeshLink::startPoint)
        .field("endPoint", &OffMeshLink::endPoint)
        .field("bidirectional", &OffMeshLink::bidirectional)
        .field("cost", &OffMeshLink::cost);
}

}  // namespace bw
