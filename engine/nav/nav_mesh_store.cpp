#include "engine/nav/nav_mesh_store.h"

#include <cstring>
#include <string_view>

#include "engine/nav/internal/nav_hash.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/log.h"

namespace bw {

namespace {

// A new layout of the file or of NavMesh::toBytes() takes a new version: older files are rebuilt.
constexpr char kMagic[8] = {'B', 'W', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;

struct Header {
    char magic[8];
    uint32_t version;
    uint32_t unused;
    uint64_t key;       // of the geometry and settings
    uint64_t checksum;  // of the bytes after the header
};

uint64_t checksumOf(std::string_view bytes) {
    NavHash hash;
    for (char c : bytes) hash.add(c);
    return hash.value();
}

}  // namespace

std::string NavMeshStore::fileName(const std::string& scene) {
    return "navmesh-" + scene + ".bin";
}

std::shared_ptr<NavMesh> NavMeshStore::load(const std::string& scene, uint64_t key,
                                            const NavBuildSettings& settings) {
    const std::string name = fileName(scene);
    if (!folder_.exists(name)) return nullptr;
    const std::optional<std::string> text = folder_.readText(name, kMaxFileBytes);
    if (!text) return nullptr;  // logged by the folder
    const std::string file = folder_.path(name).string();
    const auto damaged = [&](const char* why) {
        Log::warning("Navmesh file " + file + " is damaged (" + why + "): building it again");
        return nullptr;
    };
    Header header{};
    if (text->size() < sizeof header) return damaged("shorter than its header");
    std::memcpy(&header, text->data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return damaged("not a navmesh");
    const std::string_view body = std::string_view(*text).substr(sizeof header);
    if (header.version != kVersion || header.key != key) {
        Log::info("Navmesh file " + file +
                  " was baked from other geometry or an older game: building it again");
        return nullptr;
    }
    if (header.checksum != checksumOf(body)) return damaged("checksum mismatch");
    std::shared_ptr<NavMesh> mesh = NavMesh::fromBytes(body, settings);
    if (!mesh) return damaged("its tiles do not read back");
    return mesh;
}

void NavMeshStore::save(const std::string& scene, uint64_t key, const NavMesh& mesh) {
    const std::string body = mesh.toBytes();
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.key = key;
    header.checksum = checksumOf(body);
    std::string text(reinterpret_cast<const char*>(&header), sizeof header);
    text += body;
    // Unsynced: the level's first start would wait on the disk, and a file a crash cut short
    // fails its checksum and is built again.
    (void)folder_.writeTextAtomic(fileName(scene), text, Durability::Unsynced);
}

}  // namespace bw
