// A navmesh as bytes and back: Detour's parameters, the area costs and each tile's data as Detour
// laid it out. For this machine and build only: baked files are a cache, remade when they differ.
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/nav/nav_mesh.h"

namespace bw {

namespace {

// Matches the tile limit of the build.
constexpr int kMaxTiles = 1 << 14;

void put(std::string& out, const void* data, size_t size) {
    out.append(static_cast<const char*>(data), size);
}

// Copies the value's memory as it stands, so T has to be trivially copyable and have the same
// width when read back; hence the int32_t casts in toBytes().
template <class T>
void put(std::string& out, const T& value) {
    put(out, &value, sizeof value);
}

// Walks a byte view front to back without owning it, so the bytes have to outlive the reader. A
// get() that asks for more than is left returns false and leaves position and target untouched.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool get(void* data, size_t size) {
        // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + size could for
        // a huge size.
        if (size > bytes_.size() - at_) return false;
        std::memcpy(data, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    template <class T>
    bool get(T& value) {
        return get(&value, sizeof value);
    }
    size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// Detour trusts the counts in a tile's header; a tile whose parts do not fill exactly its size
// would have it read past the end.
bool tileAddsUp(const unsigned char* data, int size) {
    if (size < int(sizeof(dtMeshHeader))) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // The cap also keeps the int arithmetic below from overflowing: 1 << 20 vertices of 12 bytes
    // come to 12,582,912 bytes.
    for (int c : counts)
        if (c < 0 || c > (1 << 20)) return false;
    // The parts follow one another, each rounded up to 4 bytes. One detail triangle too many in
    // the header adds 4 bytes, and the tile is refused.
    const int64_t expected =
        dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(int(sizeof(float)) * 3 * h.vertCount) +
        dtAlign4(int(sizeof(dtPoly)) * h.polyCount) +
        dtAlign4(int(sizeof(dtLink)) * h.maxLinkCount) +
        dtAlign4(int(sizeof(dtPolyDetail)) * h.detailMeshCount) +
        dtAlign4(int(sizeof(float)) * 3 * h.detailVertCount) + dtAlign4(4 * h.detailTriCount) +
        dtAlign4(int(sizeof(dtBVNode)) * h.bvNodeCount) +
        dtAlign4(int(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    return expected == size;
}

// Has to pass before init(), which sizes its tile array from maxTiles: the limit keeps a damaged
// count from asking for a huge allocation.
bool sane(const dtNavMeshParams& p) {
    return std::isfinite(p.orig[0]) && std::isfinite(p.orig[1]) && std::isfinite(p.orig[2]) &&
           std::isfinite(p.tileWidth) && p.tileWidth > 0 && std::isfinite(p.tileHeight) &&
           p.tileHeight > 0 && p.maxTiles > 0 && p.maxTiles <= kMaxTiles && p.maxPolys > 0;
}

}  // namespace

std::string NavMesh::toBytes() const {
    std::string out;
    put(out, *mesh_->getParams());
    for (int area = 0; area < DT_MAX_AREAS; ++area) put(out, filter_->getAreaCost(area));
    // fromBytes() reads exactly this many tiles, so the count has to equal the number of slots
    // with a header written below.
    put(out, int32_t(tileCount()));
    // The const pointer picks Detour's public getTile(); the non-const overload is private.
    const dtNavMesh* mesh = mesh_;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile->header) continue;
        put(out, int32_t(tile->dataSize));
        put(out, tile->data, size_t(tile->dataSize));
    }
    return out;
}

std::shared_ptr<NavMesh> NavMesh::fromBytes(std::string_view bytes,
                                            const NavBuildSettings& settings) {
    Reader in(bytes);
    dtNavMeshParams params{};
    std::array<float, 64> areaCosts{};
    // toBytes() writes DT_MAX_AREAS floats one by one and they are read here as one block of 64,
    // 256 bytes, so the two have to agree.
    static_assert(DT_MAX_AREAS == 64);
    int32_t tiles = 0;
    if (!in.get(params) || !sane(params) || !in.get(areaCosts.data(), sizeof areaCosts) ||
        !in.get(tiles) || tiles <= 0 || tiles > params.maxTiles)
        return nullptr;
    for (float cost : areaCosts)
        if (!std::isfinite(cost) || cost < 0) return nullptr;
    dtNavMesh* detour = dtAllocNavMesh();
    if (!detour || dtStatusFailed(detour->init(&params))) {
        dtFreeNavMesh(detour);
        return nullptr;
    }
    for (int32_t t = 0; t < tiles; ++t) {
        int32_t size = 0;
        // Checked against the bytes left before anything is allocated, so a damaged size cannot
        // ask for more memory than the input holds.
        if (!in.get(size) || size <= 0 || size_t(size) > in.left()) {
            dtFreeNavMesh(detour);
            return nullptr;
        }
        auto* data = static_cast<unsigned char*>(dtAlloc(size_t(size), DT_ALLOC_PERM));
        // With DT_TILE_FREE_DATA the navmesh owns the data once addTile() succeeds. When it fails
        // the data is still ours, so it is freed apart from the navmesh.
        if (!data || !in.get(data, size_t(size)) || !tileAddsUp(data, size) ||
            dtStatusFailed(detour->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            dtFreeNavMesh(detour);
            return nullptr;
        }
    }
    if (in.left() != 0) {
        dtFreeNavMesh(detour);
        return nullptr;
    }
    return std::shared_ptr<NavMesh>(new NavMesh(settings, detour, areaCosts));
}

}  // namespace bw
