#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace bw {

struct NavGeometry;

// Box: `center` and `size`; Mesh: `vertices` and `triangles`; MeshFilter: the mesh of the
// object's MeshFilter, as it is drawn.
enum class NavSurfaceShape { Box, Mesh, MeshFilter };
enum class NavArea { Walkable, NotWalkable };

// Marks its object's geometry for the navmesh: floors and ramps to walk on, or obstacles that
// carve the floor beneath them. Read when the scene loads (and on NavSystem::rebuild).
class NavSurface : public Component {
public:
    NavSurfaceShape shape = NavSurfaceShape::Box;
    NavArea area = NavArea::Walkable;
    // Box: in the object's space, scaled and turned with it.
    glm::vec3 center{0};
    glm::vec3 size{1};
    // Mesh: triangles in the object's space, wound so that cross(b - a, c - a) faces out.
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    // Takes the triangles of a mesh made in code (every submesh).
    void setMesh(const Mesh& mesh);
    void appendTo(NavGeometry& geometry) const;
};

}  // namespace bw
