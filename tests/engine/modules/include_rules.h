#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw::test {

// How far a recorded folder reaches: its own files and its internal/ subfolder, every subfolder,
// or a single file.
enum class ModuleScope { Flat, Tree, File };

// A module, test program or benchmark as CMake recorded it: the files it holds and the modules it
// stands on directly.
struct ModuleEntry {
    std::string name;
    std::string folder;  // from the source root, no trailing slash
    ModuleScope scope = ModuleScope::Flat;
    std::vector<std::string> modules;
};

class ModuleGraph {
public:
    // The lines bw_write_module_graph writes ("bw_time engine/time flat bw_platform_base"); lines
    // it cannot read, names recorded twice and dependencies on unknown modules go to `errors`.
    static ModuleGraph parse(std::string_view text, std::vector<std::string>& errors);

    void add(ModuleEntry entry);
    const std::vector<ModuleEntry>& entries() const { return entries_; }
    const ModuleEntry* find(std::string_view name) const;

    // The entry holding the file at `path` (from the source root): the one with the longest folder
    // that reaches it. Null for a file of no module.
    const ModuleEntry* ownerOf(std::string_view path) const;
    // True when `module` is `other` or stands on it, directly or through others.
    bool standsOn(const ModuleEntry& module, const ModuleEntry& other) const;
    // True when `test` is the test program of `module` (tests/ mirrors the source tree).
    static bool tests(const ModuleEntry& test, const ModuleEntry& module);
    // The modules of one dependency cycle, in order; empty when the layers only go one way.
    std::vector<std::string> cycle() const;

private:
    std::vector<ModuleEntry> entries_;
};

// One source file and what it includes. Quoted includes are resolved to paths from the source root.
struct SourceFile {
    std::string path;
    std::vector<std::string> includes;
    std::vector<std::string> systemIncludes;
};

// Reads the #include lines of `text`, the file at `path`. A quoted path is looked up as the
// compiler would for that file: a test file's "game/core/x.h" may be tests/game/core/x.h; a bare
// name sits next to the including file. `exists` tells whether a path from the source root is a
// file.
SourceFile scanSource(const std::string& path, std::string_view text,
                      const std::function<bool(const std::string&)>& exists);

// Every .h and .cpp under engine/, game/, tests/ and bench/ of `root`.
std::vector<SourceFile> scanTree(const std::filesystem::path& root);

// One line per broken rule, naming the file, what it includes and why that is not allowed:
// - every file belongs to a module;
// - a file includes only its own module and the modules that module stands on;
// - a module's internal/ headers are included only by its own .cpp files and internal headers,
//   and by its own tests;
// - public engine headers and anything in game/ never include Bullet, Recast/Detour, SDL, GL,
//   SQLite or OpenAL headers.
std::vector<std::string> checkIncludes(const ModuleGraph& graph,
                                       const std::vector<SourceFile>& files);

}  // namespace bw::test
