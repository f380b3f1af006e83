/*
 * Resolves each end of a link to a world position: an assigned object's position wins, otherwise
 * the local point goes through this object's transform and so follows it.
 */
#include "engine/nav/off_mesh_link.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

namespace bw {

glm::vec3 OffMeshLink::startPosition() const {
    return start ? start->transform().position() : transform().transformPoint(startPoint);
}

glm::vec3 OffMeshLink::endPosition() const {
    return end ? end->transform().position() : transform().transformPoint(endPoint);
}

BW_REFLECT(OffMeshLink) {
    BW_FIELD(start);
    BW_FIELD(end);
    BW_FIELD(startPoint);
    BW_FIELD(endPoint);
    BW_FIELD(bidirectional);
    BW_FIELD(cost);
}

}  // namespace bw
