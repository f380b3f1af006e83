/*
 * Turns a scene object's surface into triangles for the navmesh builder. appendTo() takes the
 * object's world matrix and adds a box, the component's own triangles or the mesh of its
 * MeshFilter to the geometry, marked walkable or not. A surface that cannot be added is logged and
 * skipped, so the others still count.
 */
#include "engine/nav/nav_surface.h"

#include "engine/nav/nav_geometry.h"
#include "engine/platform/base/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_builder.h"

BW_ENUM_NAMES(bw::NavSurfaceShape, {bw::NavSurfaceShape::Box, "Box"},
              {bw::NavSurfaceShape::Mesh, "Mesh"}, {bw::NavSurfaceShape::MeshFilter, "MeshFilter"});
BW_ENUM_NAMES(bw::NavArea, {bw::NavArea::Walkable, "Walkable"},
              {bw::NavArea::NotWalkable, "NotWalkable"});

namespace bw {

namespace {

// Submeshes index the same positions, so their lists are joined without an offset: {0, 1, 2} and
// {2, 1, 3} give 0, 1, 2, 2, 1, 3.
std::vector<int> indicesOf(const Mesh& mesh) {
    std::vector<int> indices;
    for (const auto& submesh : mesh.submeshes)
        for (uint32_t index : submesh) indices.push_back(int(index));
    return indices;
}

}  // namespace

// Copies the mesh and replaces earlier triangles; later changes to the mesh do not reach the
// surface.
void NavSurface::setMesh(const Mesh& mesh) {
    shape = NavSurfaceShape::Mesh;
    vertices = mesh.positions;
    triangles = indicesOf(mesh);
}

void NavSurface::appendTo(NavGeometry& geometry) const {
    const glm::mat4& toWorld = object().transform().localToWorld();
    const bool walkable = area == NavArea::Walkable;
    // Starts true so that the branch without a mesh logs its own warning and not the one about
    // indices as well.
    bool added = true;
    if (shape == NavSurfaceShape::Box) {
        added = geometry.addBox(toWorld, center, size, walkable);
    } else if (shape == NavSurfaceShape::Mesh) {
        added = geometry.addMesh(toWorld, vertices, triangles, walkable);
    } else if (MeshFilter* filter = object().getComponent<MeshFilter>();
               filter && filter->sharedMesh()) {
        const Mesh& mesh = *filter->sharedMesh();
        added = geometry.addMesh(toWorld, mesh.positions, indicesOf(mesh), walkable);
    } else {
        Log::warning("NavSurface on " + object().path() + ": the object has no mesh to walk on");
    }
    if (!added)
        Log::warning("NavSurface on " + object().path() +
                     ": a triangle index has no vertex; the surface is left out");
}

BW_REFLECT(NavSurface) {
    BW_FIELD(shape);
    BW_FIELD(area);
    BW_FIELD(center);
    BW_FIELD(size);
    BW_FIELD(vertices);
    BW_FIELD(triangles);
}

}  // namespace bw
