#pragma once

#include "engine/ui/ui_graphic.h"

namespace bw {

// Copies of the mesh pushed out in eight directions by `distance` and drawn behind it in `colour`
// (alpha times each vertex's own, so the outline fades with its graphic).
void addOutline(UiMesh& mesh, const glm::vec4& colour, glm::vec2 distance);

// Outlines the graphics on its object; the distance is in canvas units.
class Outline : public UiMeshEffect {
public:
    glm::vec4 effectColour{0, 0, 0, 1};
    glm::vec2 effectDistance{3, 3};

    void modify(UiMesh& mesh, const UiBuildContext& context) const override;
};

}  // namespace bw
