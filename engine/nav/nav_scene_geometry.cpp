/*
 * Gathers the input of a navmesh build from a world's components, reading them afresh on each call
 * and skipping disabled ones. Surfaces append their own geometry, while links are copied in as two
 * resolved end points.
 */
#include "engine/nav/nav_scene_geometry.h"

#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/off_mesh_link.h"
#include "engine/scene/world.h"

namespace bw {

NavGeometry sceneGeometry(const World& world) {
    NavGeometry geometry;
    for (const NavSurface* surface : world.findComponents<NavSurface>())
        if (surface->enabled()) surface->appendTo(geometry);
    for (const OffMeshLink* link : world.findComponents<OffMeshLink>())
        if (link->enabled())
            geometry.links.push_back(
                {link->startPosition(), link->endPosition(), link->bidirectional, link->cost});
    return geometry;
}

NavBuildSettings sceneBuildSettings(const World& world, const Content& content) {
    // The first enabled component in findComponents order decides alone; later ones are neither
    // merged nor reported.
    for (const NavMeshSettings* s : world.findComponents<NavMeshSettings>())
        if (s->enabled()) return s->resolve(content);
    return {};
}

}  // namespace bw
