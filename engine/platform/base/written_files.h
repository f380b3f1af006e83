#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The names the game writes its files under in the data folder, so that they, and only they, can
// be wiped. Each name may hold one '*' for any text without a slash ("navmesh-*.bin"). A name
// also covers what the folder's own rules make of it: the replacement "<name>.new", the
// temporary "<name>.tmp-XXXXXX", the kept-aside "<name>.corrupt-<n>", and the files that go with
// it under its companion suffixes ("-wal"), the kept-aside one's included.
class WrittenFiles {
public:
    WrittenFiles& add(std::string name, std::vector<std::string> companions = {});

    bool contains(std::string_view fileName) const;

    // Removes every regular file directly in `folder` that this holds. A link is never followed or
    // removed, nor is a folder, nor anything not named here. Returns the names removed; a file that
    // cannot be removed is logged and left.
    std::vector<std::string> eraseFrom(const std::filesystem::path& folder) const;

private:
    struct Name {
        std::string pattern;
        std::vector<std::string> companions;
    };
    bool matchesBase(std::string_view fileName, const Name& name) const;
    bool matches(std::string_view fileName, const Name& name, int depth) const;

    std::vector<Name> names_;
};

}  // namespace bw
