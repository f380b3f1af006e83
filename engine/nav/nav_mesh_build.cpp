// Recast's pipeline, tile by tile: voxelise, filter, carve, erode by the agent radius, partition,
// trace contours, make polygons, then hand each tile to Detour.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/base/log.h"

namespace bw {

namespace {

constexpr int kVertsPerPoly = 6;
// The one flag set on ground and links. A polygon left at 0 passes no Detour filter.
constexpr unsigned short kWalkFlag = 1;
// Region sizes in cells: at the default cell size of 0.2, 64 cells cover 2.56 square units and 400
// cover 16. Islands below the first size are dropped unless they touch a tile's border; regions
// below the second are merged into a neighbour where possible.
constexpr int kMinRegionCells = 8 * 8;
constexpr int kMergeRegionCells = 20 * 20;
// In world units, turned into cells by the builder; the error below is in cells already.
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kMaxEdgeError = 1.3f;
constexpr int kRefBits = 22;  // tile and polygon bits of a 32-bit reference; the rest is salt
// 14 tile bits leave 22 - 14 = 8 bits for polygons, so 256 per tile.
constexpr int kMaxTileBits = 14;
// Areas between the unwalkable 0 and the ground's RC_WALKABLE_AREA carry link costs.
constexpr unsigned char kFirstLinkArea = 1;
// RC_WALKABLE_AREA is 63, so areas 1 to 62 are free for links.
constexpr size_t kLinkAreas = RC_WALKABLE_AREA - kFirstLinkArea;

// Vertices are handed to Recast as one flat run of floats, three per vertex, which needs glm::vec3
// to be without padding.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float));

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Off-mesh links as Detour takes them. Detour costs by area, so each distinct link cost gets an
// area of its own.
class LinkTable {
public:
    // Parallel arrays with one entry per link, except that verts holds six floats per link, start
    // then end. Detour is given pointers into them, so they must stay unchanged while a tile is
    // created.
    std::vector<float> verts, radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas, directions;
    std::vector<unsigned int> ids;
    std::array<float, 64> areaCosts{};

    LinkTable(const std::vector<NavLink>& links, float radius) {
        areaCosts.fill(1.0f);
        for (size_t i = 0; i < links.size(); ++i) {
            const NavLink& link = links[i];
            for (const glm::vec3& p : {link.start, link.end})
                verts.insert(verts.end(), {p.x, p.y, p.z});
            radii.push_back(radius);
            flags.push_back(kWalkFlag);
            // Costs below 0.01, zero and negative ones included, are raised to it, so no link is
            // free.
            areas.push_back(areaFor(std::max(link.cost, 0.01f)));
            directions.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
            ids.push_back(static_cast<unsigned int>(i));
        }
    }

private:
    // Once every link area is taken, a new cost shares the area of the nearest one.
    unsigned char areaFor(float cost) {
        // Compared exactly: costs 2, 5, 2 get areas 1, 2, 1.
        auto known = std::find(costs_.begin(), costs_.end(), cost);
        if (known == costs_.end() && costs_.size() < kLinkAreas) {
            costs_.push_back(cost);
            known = costs_.end() - 1;
        } else if (known == costs_.end()) {
            known = std::min_element(costs_.begin(), costs_.end(), [cost](float a, float b) {
                return std::abs(a - cost) < std::abs(b - cost);
            });
        }
        const auto area = static_cast<unsigned char>(kFirstLinkArea + (known - costs_.begin()));
        // Writes the area's own cost, not the one asked for, so a shared area keeps the cost it
        // was made with.
        areaCosts[area] = *known;
        return area;
    }

    std::vector<float> costs_;  // of areas kFirstLinkArea onward
};

// Bytes allocated by Detour, or null for a tile that gave none. Whoever holds them must dtFree
// them or hand them to a navmesh that will.
struct TileData {
    unsigned char* bytes = nullptr;
    int size = 0;
};

// Builds tiles one at a time. The constructor does the work that is the same for each tile; build
// then runs voxelise, carve, polygonise and detourData on fresh Recast objects. It keeps
// references to the geometry and the settings, which must outlive it.
class TileBuilder {
public:
    // The link radius reaches past the strip that erosion takes from the ground's edges: at the
    // defaults 2 * 0.5 + 0.2 = 1.2, against three cells or 0.6.
    TileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings, bool tiled)
        : geometry_(geometry),
          settings_(settings),
          links_(geometry.links, 2.0f * settings.agentRadius + settings.cellSize),
          areas_(geometry.walkable.size(), 0) {
        config_.cs = settings.cellSize;
        config_.ch = settings.cellHeight;
        config_.walkableSlopeAngle = settings.maxSlope;
        // Rounded against the agent: height and radius up, climb down. The defaults give 20 cells
        // of height, 4 of climb and 3 of radius (0.5 / 0.2 = 2.5).
        config_.walkableHeight = int(std::ceil(settings.agentHeight / settings.cellHeight));
        config_.walkableClimb = int(std::floor(settings.maxClimb / settings.cellHeight));
        config_.walkableRadius = int(std::ceil(settings.agentRadius / settings.cellSize));
        config_.maxEdgeLen = int(kMaxEdgeLength / settings.cellSize);
        config_.maxSimplificationError = kMaxEdgeError;
        config_.minRegionArea = kMinRegionCells;
        config_.mergeRegionArea = kMergeRegionCells;
        config_.maxVertsPerPoly = kVertsPerPoly;
        config_.detailSampleDist = settings.cellSize * 6.0f;
        config_.detailSampleMaxError = settings.cellHeight;
        // Tiles see a border of their neighbours' cells so their edges agree.
        config_.borderSize = tiled ? config_.walkableRadius + 3 : 0;

        // Marks triangles that face up within the slope limit, which is why the winding set by
        // addMesh matters. Marks on solid triangles are then taken back: a flat roof nobody may
        // stand on is still voxelised as an obstacle, but not as ground.
        rcMarkWalkableTriangles(&context_, settings.maxSlope, vertexData(), vertexCount(),
                                geometry.triangles.data(), triangleCount(), areas_.data());
        for (size_t i = 0; i < areas_.size(); ++i)
            if (!geometry.walkable[i]) areas_[i] = RC_NULL_AREA;
    }

    const std::array<float, 64>& areaCosts() const { return links_.areaCosts; }

    // Detour's data for the tile between `min` and `max`; empty when nothing there can be stood on.
    TileData build(int tx, int ty, const glm::vec3& min, const glm::vec3& max, int cellsX,
                   int cellsZ) {
        // A copy, so widening this tile by its border does not carry into the next. With a radius
        // of 3 cells the border is 6, and a tile of 64 cells is voxelised 76 wide.
        rcConfig cfg = config_;
        const float border = float(cfg.borderSize) * cfg.cs;
        cfg.width = cellsX + 2 * cfg.borderSize;
        cfg.height = cellsZ + 2 * cfg.borderSize;
        cfg.bmin[0] = min.x - border;
        cfg.bmin[1] = min.y;
        cfg.bmin[2] = min.z - border;
        cfg.bmax[0] = max.x + border;
        cfg.bmax[1] = max.y;
        cfg.bmax[2] = max.z + border;

        RecastPtr<rcCompactHeightfield> field = voxelise(cfg);
        if (!field) return {};
        // Runs after the filters in voxelise, since the first of them can mark low solid tops
        // walkable; inside a carve that is undone here.
        carve(*field);
        RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
        RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
        if (!polygonise(cfg, *field, *polys, *detail)) return {};
        return detourData(cfg, tx, ty, *polys, *detail);
    }

private:
    // Needs at least one vertex; NavMesh::build returns before making a TileBuilder when nothing
    // is walkable.
    const float* vertexData() const { return &geometry_.vertices.front().x; }
    int vertexCount() const { return int(geometry_.vertices.size()); }
    int triangleCount() const { return int(geometry_.walkable.size()); }

    RecastPtr<rcCompactHeightfield> voxelise(const rcConfig& cfg) {
        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!rcCreateHeightfield(&context_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                 cfg.cs, cfg.ch) ||
            !rcRasterizeTriangles(&context_, vertexData(), vertexCount(),
                                  geometry_.triangles.data(), areas_.data(), triangleCount(),
                                  *solid, cfg.walkableClimb))
            return nullptr;
        // The order matters: the first filter opens low obstacles that can be climbed from
        // walkable ground, and the next two close ledges and floors with too little headroom, also
        // among the spans just opened.
        rcFilterLowHangingWalkableObstacles(&context_, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&context_, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context_, cfg.walkableHeight, *solid);
        RecastPtr<rcCompactHeightfield> field(rcAllocCompactHeightfield());
        if (!rcBuildCompactHeightfield(&context_, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                       *field))
            return nullptr;
        return field;
    }

    // Before erosion, so the agent radius keeps agents off the carved edges too.
    void carve(rcCompactHeightfield& field) {
        std::vector<float> corners;
        for (const NavCarve& c : geometry_.carves) {
            corners.clear();
            for (const glm::vec2& p : c.footprint)
                corners.insert(corners.end(), {p.x, c.minY, p.y});
            // Reaches maxClimb below the solid, so the floor it rests on is carved with it. At the
            // default climb a crate from y 0 to 1 carves from -0.4 to 1; a floor further below a
            // hanging solid is left alone.
            rcMarkConvexPolyArea(&context_, corners.data(), int(c.footprint.size()),
                                 c.minY - settings_.maxClimb, c.maxY, RC_NULL_AREA, field);
        }
    }

    bool polygonise(const rcConfig& cfg, rcCompactHeightfield& field, rcPolyMesh& polys,
                    rcPolyMeshDetail& detail) {
        RecastPtr<rcContourSet> contours(rcAllocContourSet());
        // Each call works on what the one before it left, and the chain stops at the first
        // failure. No contours or no polygons count as failure too, since such a tile has nothing
        // to stand on.
        if (!rcErodeWalkableArea(&context_, cfg.walkableRadius, field) ||
            !rcBuildDistanceField(&context_, field) ||
            !rcBuildRegions(&context_, field, cfg.borderSize, cfg.minRegionArea,
                            cfg.mergeRegionArea) ||
            !rcBuildContours(&context_, field, cfg.maxSimplificationError, cfg.maxEdgeLen,
                             *contours) ||
            contours->nconts == 0 ||
            !rcBuildPolyMesh(&context_, *contours, cfg.maxVertsPerPoly, polys) ||
            polys.npolys == 0 ||
            !rcBuildPolyMeshDetail(&context_, polys, field, cfg.detailSampleDist,
                                   cfg.detailSampleMaxError, detail))
            return false;
        for (int i = 0; i < polys.npolys; ++i)
            polys.flags[i] = polys.areas[i] == RC_NULL_AREA ? 0 : kWalkFlag;
        return true;
    }

    TileData detourData(const rcConfig& cfg, int tx, int ty, const rcPolyMesh& polys,
                        const rcPolyMeshDetail& detail) {
        // Polygon vertices are in cells, which cs and ch scale back, while the agent's sizes go in
        // world units. The whole link table goes to each tile; Detour stores a link with the tile
        // that holds its start.
        dtNavMeshCreateParams params{};
        params.verts = polys.verts;
        params.vertCount = polys.nverts;
        params.polys = polys.polys;
        params.polyAreas = polys.areas;
        params.polyFlags = polys.flags;
        params.polyCount = polys.npolys;
        params.nvp = polys.nvp;
        params.detailMeshes = detail.meshes;
        params.detailVerts = detail.verts;
        params.detailVertsCount = detail.nverts;
        params.detailTris = detail.tris;
        params.detailTriCount = detail.ntris;
        params.offMeshConVerts = links_.verts.data();
        params.offMeshConRad = links_.radii.data();
        params.offMeshConFlags = links_.flags.data();
        params.offMeshConAreas = links_.areas.data();
        params.offMeshConDir = links_.directions.data();
        params.offMeshConUserID = links_.ids.data();
        params.offMeshConCount = int(links_.ids.size());
        params.walkableHeight = settings_.agentHeight;
        params.walkableRadius = settings_.agentRadius;
        params.walkableClimb = settings_.maxClimb;
        params.tileX = tx;
        params.tileY = ty;
        // Recast has already taken the border off these bounds.
        rcVcopy(params.bmin, polys.bmin);
        rcVcopy(params.bmax, polys.bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        TileData data;
        if (!dtCreateNavMeshData(&params, &data.bytes, &data.size)) {
            Log::error("Navmesh tile " + std::to_string(tx) + "," + std::to_string(ty) +
                       " has too many vertices; use smaller tiles");
            return {};
        }
        return data;
    }

    const NavGeometry& geometry_;
    const NavBuildSettings& settings_;
    LinkTable links_;
    std::vector<unsigned char> areas_;
    rcConfig config_{};
    rcContext context_{false};
};

// The fewest bits that can number this many things: 1 needs 0, 12 needs 4.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Past this the voxel grid's cell counts overflow an int, and NaN or infinity poison every bound.
constexpr float kMaxCoordinate = 1.0e6f;  // metres

bool usable(float x) {
    return std::isfinite(x) && std::abs(x) <= kMaxCoordinate;
}
bool usable(const glm::vec3& v) {
    return usable(v.x) && usable(v.y) && usable(v.z);
}

// The geometry without its triangles, carves and links that hold an unusable number (data that
// went wrong upstream), or nullopt when all of it can be built.
std::optional<NavGeometry> withoutUnusable(const NavGeometry& in) {
    const size_t triangles = in.triangles.size() / 3;
    // Looks vertices up without a range check; addMesh refuses indices that have no vertex.
    const auto triangleUsable = [&in](size_t t) {
        for (size_t k = 0; k < 3; ++k)
            if (!usable(in.vertices[size_t(in.triangles[3 * t + k])])) return false;
        return true;
    };
    const auto carveUsable = [](const NavCarve& c) {
        return usable(c.minY) && usable(c.maxY) &&
               std::all_of(c.footprint.begin(), c.footprint.end(),
                           [](const glm::vec2& p) { return usable(p.x) && usable(p.y); });
    };
    const auto linkUsable = [](const NavLink& l) {
        return usable(l.start) && usable(l.end) && std::isfinite(l.cost);
    };
    size_t badTriangles = 0;
    for (size_t t = 0; t < triangles; ++t) badTriangles += triangleUsable(t) ? 0 : 1;
    const auto badCarves = size_t(std::count_if(
        in.carves.begin(), in.carves.end(), [&](const NavCarve& c) { return !carveUsable(c); }));
    const auto badLinks = size_t(std::count_if(in.links.begin(), in.links.end(),
                                               [&](const NavLink& l) { return !linkUsable(l); }));
    // Returns before anything is copied; the caller then goes on with its own geometry.
    if (badTriangles + badCarves + badLinks == 0) return std::nullopt;
    Log::error("Navmesh input: skipped " + std::to_string(badTriangles) + " triangles, " +
               std::to_string(badCarves) + " carves and " + std::to_string(badLinks) +
               " links holding a coordinate that is not finite or past " +
               std::to_string(int(kMaxCoordinate)) + " m");
    NavGeometry out;
    // Only the vertices kept triangles use, so the bounds see no unusable one.
    std::vector<int> renumbered(in.vertices.size(), -1);
    for (size_t t = 0; t < triangles; ++t) {
        if (!triangleUsable(t)) continue;
        for (size_t k = 0; k < 3; ++k) {
            // Vertices are renumbered in the order kept triangles first use them: if the first
            // uses 5, 3 and 9, they become 0, 1 and 2, and a later 3 becomes 1 again.
            const auto from = size_t(in.triangles[3 * t + k]);
            if (renumbered[from] < 0) {
                renumbered[from] = int(out.vertices.size());
                out.vertices.push_back(in.vertices[from]);
            }
            out.triangles.push_back(renumbered[from]);
        }
        out.walkable.push_back(in.walkable[t]);
    }
    std::copy_if(in.carves.begin(), in.carves.end(), std::back_inserter(out.carves), carveUsable);
    std::copy_if(in.links.begin(), in.links.end(), std::back_inserter(out.links), linkUsable);
    return out;
}

}  // namespace

// Filters the input, lays a tile grid over its bounds, then builds each tile and adds it to one
// Detour navmesh. Also null when the grid needs too many tiles, when Detour cannot be set up or
// when no tile could be added.
std::shared_ptr<NavMesh> NavMesh::build(const NavGeometry& input,
                                        const NavBuildSettings& settings) {
    const std::optional<NavGeometry> usableInput = withoutUnusable(input);
    // usableInput must live as long as the builder, since this reference may point into it.
    const NavGeometry& geometry = usableInput ? *usableInput : input;
    if (!geometry.hasWalkable()) return nullptr;
    const auto started = std::chrono::steady_clock::now();

    Bounds bounds = geometry.bounds();
    bounds.max.y += settings.agentHeight;  // headroom over the highest floor
    int gridX = 0, gridZ = 0;
    rcCalcGridSize(&bounds.min.x, &bounds.max.x, settings.cellSize, &gridX, &gridZ);
    const bool tiled = settings.tileSize > 0;
    // At least one cell, so the divisions below cannot divide by zero. A scene narrower than half
    // a cell rounds to a grid of 0, gives no tiles and ends as null.
    const int cellsX = tiled ? settings.tileSize : std::max(gridX, 1);
    const int cellsZ = tiled ? settings.tileSize : std::max(gridZ, 1);
    // Rounds up, so the last tile may hang over the edge: 1000 cells in tiles of 256 give 1255 /
    // 256 = 4.
    const int tilesX = (gridX + cellsX - 1) / cellsX;
    const int tilesZ = (gridZ + cellsZ - 1) / cellsZ;
    const int tileBits = bitsFor(std::max(tilesX * tilesZ, 1));
    if (tileBits > kMaxTileBits) {
        Log::error("Navmesh needs " + std::to_string(tilesX * tilesZ) +
                   " tiles; use a larger tile size");
        return nullptr;
    }

    dtNavMeshParams params{};
    rcVcopy(params.orig, &bounds.min.x);
    params.tileWidth = float(cellsX) * settings.cellSize;
    params.tileHeight = float(cellsZ) * settings.cellSize;
    // For 12 tiles the 4 bits give room for 16 tiles, and the other 18 for 262144 polygons in
    // each. Detour needs the remaining 10 bits of a reference as salt.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kRefBits - tileBits);
    dtNavMesh* detour = dtAllocNavMesh();
    if (!detour || dtStatusFailed(detour->init(&params))) {
        dtFreeNavMesh(detour);
        Log::error("Navmesh could not be set up");
        return nullptr;
    }

    TileBuilder builder(geometry, settings, tiled);
    int tiles = 0;
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx) {
            // Tiles split the scene in x and z only, and each spans its full height. Detour's tile
            // y is tz here.
            const glm::vec3 min = bounds.min + glm::vec3(float(tx) * params.tileWidth, 0,
                                                         float(tz) * params.tileHeight);
            const glm::vec3 max(min.x + params.tileWidth, bounds.max.y, min.z + params.tileHeight);
            const TileData data = builder.build(tx, tz, min, max, cellsX, cellsZ);
            if (!data.bytes) continue;
            // Once added, the bytes belong to Detour, which frees them with the tile
            // (DT_TILE_FREE_DATA). When adding fails they must be freed here.
            if (dtStatusFailed(
                    detour->addTile(data.bytes, data.size, DT_TILE_FREE_DATA, 0, nullptr)))
                dtFree(data.bytes);
            else
                ++tiles;
        }
    if (tiles == 0) {
        dtFreeNavMesh(detour);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared.
    std::shared_ptr<NavMesh> mesh(new NavMesh(settings, detour, builder.areaCosts()));
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    Log::info("Navmesh built: " + std::to_string(mesh->polygonCount()) + " polygons in " +
              std::to_string(tiles) + " tiles, " + std::to_string(int(ms.count())) + " ms");
    return mesh;
}

}  // namespace bw
