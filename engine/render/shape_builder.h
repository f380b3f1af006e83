#pragma once

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace bw {

// Procedural meshes centred on the origin, with unit normals, UVs and one submesh. Round shapes
// stand along +Y. All but the plane are closed. Triangles wind so that cross(b - a, c - a) points
// out of the surface.
Mesh boxMesh(const glm::vec3& size);
Mesh roundedBoxMesh(const glm::vec3& size, float radius, int segments);
Mesh sphereMesh(float radius, int segments, int rings);
// `height` is the whole length, caps included.
Mesh capsuleMesh(float radius, float height, int segments, int rings);
Mesh cylinderMesh(float radius, float height, int segments);
// Base at -height/2, tip at +height/2.
Mesh coneMesh(float radius, float height, int segments);
// In the XZ plane, facing +Y.
Mesh planeMesh(const glm::vec2& size);
// `radius` from the centre to the middle of the tube.
Mesh torusMesh(float radius, float tube, int segments, int rings);

}  // namespace bw
