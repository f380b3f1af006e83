/*
 * Gives a mesh an outline by drawing shifted, recoloured copies of it under the original.
 */
#include "engine/ui/outline.h"

#include "engine/scene/type_builder.h"

namespace bw {

void addOutline(UiMesh& mesh, const glm::vec4& colour, glm::vec2 distance) {
    if (mesh.indices.empty() || (distance.x == 0 && distance.y == 0) || colour.a <= 0) return;
    // The source for all eight copies, so it must be taken before the mesh is cleared.
    const UiMesh original = mesh;
    mesh.clear();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            UiMesh copy = original;
            for (UiVertex& v : copy.vertices) {
                // Diagonal copies move by the full distance on both axes, so 3 by 3 reaches about
                // 4.2 units at the corners.
                v.position += glm::vec2(float(dx), float(dy)) * distance;
                v.colour = {glm::vec3(colour), colour.a * v.colour.a};
            }
            mesh.append(copy);
        }
    // Appended last so that it is drawn over its copies.
    mesh.append(original);
}

void Outline::modify(UiMesh& mesh, const UiBuildContext& context) const {
    addOutline(mesh, effectColour, effectDistance * context.unitScale);
}

BW_REFLECT(Outline) {
    BW_FIELD(effectColour);
    BW_FIELD(effectDistance);
}

}  // namespace bw
