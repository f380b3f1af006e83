#pragma once

#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"

namespace bw {

class Content;
class World;

// What the world's navmesh is built from: its active NavSurfaces and OffMeshLinks.
NavGeometry sceneGeometry(const World& world);
// Its first active NavMeshSettings, or the defaults.
NavBuildSettings sceneBuildSettings(const World& world, const Content& content);

}  // namespace bw
