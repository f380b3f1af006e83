#pragma once

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/scene/field_codec_fwd.h"

namespace bw {

enum class ShapeKind { None, Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Plane, Torus };

// A procedural mesh as scene data names it, e.g. {"kind": "box", "size": [1, 2, 1]}. Each kind
// takes only its own parameters:
//   box: size          roundedBox: size, radius, segments      sphere: radius, segments, rings
//   capsule: radius, height, segments, rings    cylinder, cone: radius, height, segments
//   plane: size ([width, depth])                torus: radius, tube, segments, rings
// A size may be one number for all axes. Segments count a full turn (a rounded box edge gets a
// quarter of them); rings run from pole to pole.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::None;
    glm::vec3 size{1};  // a plane uses x and z
    float radius = 0.5f;
    float height = 2;
    float tube = 0.2f;
    int segments = 24;
    int rings = 12;
};

// The mesh of a shape, shared by every user of the same description; null for ShapeKind::None.
MeshPtr sharedShapeMesh(const ShapeDesc& shape);
Mesh buildShapeMesh(const ShapeDesc& shape);

template <>
struct FieldCodec<ShapeDesc> {
    static void read(ShapeDesc& out, const Json& j, LoadContext& ctx);
    static Json write(const ShapeDesc& shape);
};

}  // namespace bw
