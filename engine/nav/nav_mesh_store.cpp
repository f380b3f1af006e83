/*
 * Keeps navmeshes in files, each a fixed header followed by the bytes of NavMesh::toBytes().
 * load() finds the file in the data folder or the baked directory, whichever the store was made
 * with, and hands its contents to read(), which checks the header before it lets
 * NavMesh::fromBytes() parse the rest. save() writes the same layout, so the two have to change
 * together. A null from load() is an ordinary answer that leaves the caller to build.
 */
#include "engine/nav/nav_mesh_store.h"

#include <cstring>
#include <optional>

#include "engine/nav/internal/nav_hash.h"
#include "engine/nav/nav_mesh.h"
#include "engine/platform/base/assert.h"
#include "engine/platform/base/data_folder.h"
#include "engine/platform/base/file_io.h"
#include "engine/platform/base/log.h"

namespace bw {

namespace {

// A new layout of the file or of NavMesh::toBytes() takes a new version: older files are rebuilt.
constexpr char kMagic[8] = {'B', 'W', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;

// Written and read as raw memory, 32 bytes in all. `unused` fills the 4 bytes before `key`, which
// would otherwise be padding with no set value.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t unused;
    uint64_t key;       // of the geometry and settings
    uint64_t checksum;  // of the bytes after the header
};

// Goes through NavHash, so a change to how that hashes makes the files already saved fail their
// checksum.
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
    if (folder_) {
        if (!folder_->exists(name)) return nullptr;
        const std::optional<std::string> text = folder_->readText(name, kMaxFileBytes);
        if (!text) return nullptr;  // logged by the folder
        return read(*text, folder_->path(name).string(), key, settings);
    }
    const std::filesystem::path file = bakedDir_ / name;
    std::string text, failure;
    // A missing file is the ordinary case and stays quiet; one that is there but cannot be read,
    // or is over kMaxFileBytes, falls out of the switch to the warning.
    switch (readWholeFile(file, text, failure, kMaxFileBytes)) {
        case FileRead::Done:
            return read(text, file.string(), key, settings);
        case FileRead::Missing:
            return nullptr;
        case FileRead::Failed:
        case FileRead::TooLarge:
            break;
    }
    Log::warning("Navmesh file " + file.string() + " cannot be read (" + failure +
                 "): building it again");
    return nullptr;
}

std::shared_ptr<NavMesh> NavMeshStore::read(std::string_view text, const std::string& file,
                                            uint64_t key, const NavBuildSettings& settings) const {
    const auto damaged = [&](const char* why) {
        Log::warning("Navmesh file " + file + " is damaged (" + why + "): building it again");
        return nullptr;
    };
    Header header{};
    if (text.size() < sizeof header) return damaged("shorter than its header");
    std::memcpy(&header, text.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return damaged("not a navmesh");
    const std::string_view body = text.substr(sizeof header);
    // Tested before the checksum: a stale file is not a damaged one, and an older layout should
    // not be reported as such or hashed for nothing.
    if (header.version != kVersion || header.key != key) {
        Log::write(folder_ ? LogLevel::Info : LogLevel::Debug,
                   "Navmesh file " + file +
                       " was baked from other geometry or an older game: building it again");
        return nullptr;
    }
    if (header.checksum != checksumOf(body)) return damaged("checksum mismatch");
    // The checksum shows only that the body is what was written; fromBytes() still has to find
    // that this build's Detour accepts it.
    std::shared_ptr<NavMesh> mesh = NavMesh::fromBytes(body, settings);
    if (!mesh) return damaged("its tiles do not read back");
    return mesh;
}

bool NavMeshStore::save(const std::string& scene, uint64_t key, const NavMesh& mesh) {
    BW_ASSERT(folder_, "the navmeshes baked with the game are only read");
    // Where the assert lets the call go on, a store on the baked directory still writes nothing
    // and has no folder to dereference.
    if (!folder_) return false;
    const std::string body = mesh.toBytes();
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.key = key;
    // Covers the body alone, as read() does; a damaged magic, version or key is caught by its own
    // comparison there.
    header.checksum = checksumOf(body);
    std::string text(reinterpret_cast<const char*>(&header), sizeof header);
    text += body;
    // Unsynced: the level's first start would wait on the disk, and a file a crash cut short
    // fails its checksum and is built again.
    return folder_->writeTextAtomic(fileName(scene), text, Durability::Unsynced);
}

}  // namespace bw
