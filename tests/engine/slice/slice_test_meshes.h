#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/render/mesh.h"

namespace bw::test {

// Shapes the render module does not build, closed and wound outward.
// A thick-walled tube standing along +Y, centred on the origin.
Mesh tubeMesh(float innerRadius, float outerRadius, float height, int segments);
// A U in the XY plane (3 wide, 3 tall, legs 1 wide, from the origin), extruded 1 along Z.
Mesh uShapeMesh();

// A prism along Z (height 1, centred) over a spiral band of three turns: a concave
// cross-section whose inner edge is a long row of reflex corners.
Mesh spiralPrismMesh();
double spiralArea();  // of its outline
// The same surface with its vertices in a scrambled order (seeded).
Mesh shuffledVertices(const Mesh& mesh, unsigned seed);

Mesh translated(Mesh mesh, const glm::vec3& offset);
// Both meshes in one, as separate parts in one submesh.
Mesh merged(const Mesh& a, const Mesh& b);

// "" when every edge, after welding equal positions, borders exactly two triangles that run it
// in opposite directions; else what is wrong. Triangles that weld down to a line are skipped.
std::string closedSurfaceFault(const Mesh& mesh);
double area(const Mesh& mesh, size_t submesh);

struct SurfaceTopology {
    int components = 0;
    int euler = 0;  // V - E + F after welding: 1 per disk, 0 per ring
};
SurfaceTopology topology(const Mesh& mesh, size_t submesh);
// How many triangles of the submesh the line through `point` along `axis` passes through.
int coverage(const Mesh& mesh, size_t submesh, const glm::vec3& point, const glm::vec3& axis);

}  // namespace bw::test
