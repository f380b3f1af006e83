#include "engine/platform/app/content_hash.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/engine.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

// 64-bit FNV-1a: a fingerprint against mix-ups, not against tampering.
class Fingerprint {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ ^= uint8_t(c);
            hash_ *= 0x100000001b3u;
        }
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325u;
};

void addTree(Fingerprint& print, const fs::path& root) {
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) return;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // The listing order is the file system's; the fingerprint must not be.
    std::sort(files.begin(), files.end());
    std::array<char, 1 << 16> buffer;
    for (const fs::path& file : files) {
        print.add(file.lexically_relative(root).generic_string());
        // The size too, so that no run of bytes reads as another file's name.
        print.add(std::string(1, '\0') + std::to_string(fs::file_size(file, ec)) + '\0');
        std::ifstream in(file, std::ios::binary);
        while (in) {
            in.read(buffer.data(), buffer.size());
            print.add(std::string_view(buffer.data(), size_t(in.gcount())));
        }
    }
}

}  // namespace

uint64_t contentHash(const EngineOptions& options) {
    Fingerprint print;
    addTree(print, options.contentDir);
    print.add(std::string_view("\0overlay\0", 9));
    addTree(print, options.contentOverlayDir);
    return print.value();
}

}  // namespace bw
