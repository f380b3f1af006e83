/*
 * Decides which source files may include which, working from paths and recorded dependencies
 * instead of compiling anything. ModuleGraph::parse turns text lines into entries, scanTree walks
 * the source folders and hands the text of the files to scanSource, and checkIncludes joins the
 * two: it finds the owner of a file and of what it includes, then asks the graph whether the first
 * stands on the second. Paths are compared as plain strings from the source root, and owners by
 * address, so a graph must not gain entries while such pointers are in use.
 */
#include "tests/engine/modules/include_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace bw::test {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Leaves no trailing slash, so the result can equal ModuleEntry::folder: "engine/time/tween.h"
// gives "engine/time", and a path without a slash gives an empty string.
std::string folderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? "" : path.substr(0, slash));
}

// Folds "a/./b" and "a/x/../b" the way a file system would.
std::string normalised(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

bool reaches(const ModuleEntry& entry, std::string_view path) {
    switch (entry.scope) {
        case ModuleScope::File:
            return path == entry.folder;
        case ModuleScope::Tree:
            // The added slash keeps "gameplay/x.cpp" out of a module whose folder is "game".
            return startsWith(path, entry.folder + "/");
        case ModuleScope::Flat: {
            // Exact comparison stops one level down: a file in engine/time/internal/deep is not
            // held by a flat engine/time.
            const std::string folder = folderOf(path);
            return folder == entry.folder || folder == entry.folder + "/internal";
        }
    }
    return false;
}

bool isInternal(std::string_view path) {
    return path.find("/internal/") != std::string_view::npos;
}

bool isHeader(std::string_view path) {
    return path.size() > 2 && path.substr(path.size() - 2) == ".h";
}

// The libraries a module hides behind its own types.
constexpr std::array<std::string_view, 14> kHiddenLibraries = {"btBullet",
                                                               "LinearMath/",
                                                               "BulletCollision/",
                                                               "BulletDynamics/",
                                                               "Recast",
                                                               "Detour",
                                                               "recastnavigation/",
                                                               "SDL",
                                                               "epoxy/",
                                                               "GL/",
                                                               "GLES",
                                                               "EGL/",
                                                               "sqlite3",
                                                               "AL/"};

// Matching is by prefix and respects case: "SDL" covers SDL.h and SDL2/SDL.h, while "GL/" needs
// the folder and leaves glm/glm.hpp alone.
bool isHiddenLibrary(std::string_view include) {
    return std::any_of(kHiddenLibraries.begin(), kHiddenLibraries.end(),
                       [&](std::string_view prefix) { return startsWith(include, prefix); });
}

// The path of an `#include "x"` or `#include <x>` line (spaces allowed around the '#').
std::optional<std::string> includedPath(std::string_view line, bool& quoted) {
    const auto skipSpaces = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipSpaces();
    if (!startsWith(line, "#")) return std::nullopt;
    line.remove_prefix(1);
    skipSpaces();
    if (!startsWith(line, "include")) return std::nullopt;
    line.remove_prefix(std::string_view("include").size());
    skipSpaces();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    quoted = line.front() == '"';
    // Starts at 1 to pass the opening mark. For "a.h" in quotes the closing mark is at index 4, so
    // three characters are taken from index 1, and whatever follows on the line is ignored.
    const size_t end = line.find(quoted ? '"' : '>', 1);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(1, end - 1));
}

}  // namespace

ModuleGraph ModuleGraph::parse(std::string_view text, std::vector<std::string>& errors) {
    ModuleGraph graph;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        ModuleEntry entry;
        std::string scope;
        if (!(words >> entry.name)) continue;
        if (!(words >> entry.folder >> scope)) {
            errors.push_back("cannot read the module line \"" + line + "\"");
            continue;
        }
        if (scope == "flat") {
            entry.scope = ModuleScope::Flat;
        } else if (scope == "tree") {
            entry.scope = ModuleScope::Tree;
        } else if (scope == "file") {
            entry.scope = ModuleScope::File;
        } else {
            // The entry is dropped, so a module standing on it is also reported below as depending
            // on something not recorded.
            errors.push_back(entry.name + " has the unknown scope \"" + scope + "\"");
            continue;
        }
        for (std::string module; words >> module;) entry.modules.push_back(module);
        // The first record of a name stays and later ones are dropped, which keeps find
        // unambiguous.
        if (graph.find(entry.name)) {
            errors.push_back(entry.name + " is recorded twice");
            continue;
        }
        graph.add(std::move(entry));
    }
    // Waits until the last line has been read, so a module may name one recorded further down.
    for (const ModuleEntry& entry : graph.entries())
        for (const std::string& module : entry.modules)
            if (!graph.find(module))
                errors.push_back(entry.name + " stands on " + module + ", which is not recorded");
    return graph;
}

void ModuleGraph::add(ModuleEntry entry) {
    entries_.push_back(std::move(entry));
}

const ModuleEntry* ModuleGraph::find(std::string_view name) const {
    for (const ModuleEntry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

// When a tree "game" and a flat "game/core" both reach game/core/a.cpp, 9 characters beat 4 and
// the flat one owns it. On equal lengths the entry recorded first stays.
const ModuleEntry* ModuleGraph::ownerOf(std::string_view path) const {
    const ModuleEntry* owner = nullptr;
    for (const ModuleEntry& entry : entries_)
        if (reaches(entry, path) && (!owner || entry.folder.size() > owner->folder.size()))
            owner = &entry;
    return owner;
}

bool ModuleGraph::standsOn(const ModuleEntry& module, const ModuleEntry& other) const {
    std::vector<const ModuleEntry*> pending{&module};
    std::set<const ModuleEntry*> seen;
    while (!pending.empty()) {
        const ModuleEntry* at = pending.back();
        pending.pop_back();
        // The starting module is popped first, so a module stands on itself and may include its
        // own files.
        if (at == &other) return true;
        // Without this a cyclic graph could keep the loop going forever.
        if (!seen.insert(at).second) continue;
        for (const std::string& name : at->modules)
            if (const ModuleEntry* next = find(name)) pending.push_back(next);
    }
    return false;
}

bool ModuleGraph::tests(const ModuleEntry& test, const ModuleEntry& module) {
    return test.folder == "tests/" + module.folder;
}

std::vector<std::string> ModuleGraph::cycle() const {
    // Depth-first with the path kept: a module met again while still on the path closes a cycle.
    enum class Mark { None, OnPath, Done };
    // operator[] creates a missing mark as the zero value, so None has to stay the first
    // enumerator.
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    // Returns true as soon as a cycle is found and leaves path holding it; on false it has removed
    // its own name again. It is a std::function because a lambda cannot call itself by name.
    std::function<bool(const ModuleEntry&)> visit = [&](const ModuleEntry& entry) {
        marks[entry.name] = Mark::OnPath;
        path.push_back(entry.name);
        for (const std::string& name : entry.modules) {
            const ModuleEntry* next = find(name);
            if (!next) continue;
            const Mark mark = marks[name];
            if (mark == Mark::OnPath) {
                // With a, b, c on the path and c standing on b, the part before b is cut and b
                // added again: b, c, b. A module that stands on itself gives its name twice.
                path.erase(path.begin(), std::find(path.begin(), path.end(), name));
                path.push_back(name);
                return true;
            }
            if (mark == Mark::None && visit(*next)) return true;
        }
        // No cycle can be reached from this module, so later visits can pass over it.
        marks[entry.name] = Mark::Done;
        path.pop_back();
        return false;
    };
    for (const ModuleEntry& entry : entries_)
        if (marks[entry.name] == Mark::None && visit(entry)) return path;
    return {};
}

SourceFile scanSource(const std::string& path, std::string_view text,
                      const std::function<bool(const std::string&)>& exists) {
    SourceFile file{path, {}, {}};
    const bool inTests = startsWith(path, "tests/");
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        bool quoted = false;
        const std::optional<std::string> included = includedPath(line, quoted);
        if (!included) continue;
        if (!quoted) {
            file.systemIncludes.push_back(*included);
            continue;
        }
        // The including file's own folder first, then the test tree (for tests), then the root.
        const std::string beside = normalised(folderOf(path) + "/" + *included);
        if (exists(beside)) {
            file.includes.push_back(beside);
        } else if (inTests && exists("tests/" + *included)) {
            file.includes.push_back("tests/" + *included);
        } else {
            // The last resort is not checked for existence: a header that is not on disk still
            // gets a path, and its owner is judged from that.
            file.includes.push_back(normalised(*included));
        }
    }
    return file;
}

std::vector<SourceFile> scanTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const auto exists = [&](const std::string& path) { return fs::is_regular_file(root / path); };
    std::vector<SourceFile> files;
    for (const char* top : {"engine", "game", "tests", "bench"}) {
        // Throws if one of the four folders is missing under root.
        for (const auto& item : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = item.path().extension().string();
            if (!item.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            std::ifstream in(item.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // Module folders are compared as text, so the path must be relative to root and use
            // forward slashes on any platform.
            const std::string path = item.path().lexically_relative(root).generic_string();
            files.push_back(scanSource(path, text.str(), exists));
        }
    }
    // Directory order is unspecified; sorting keeps reports in the same order from run to run.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

std::vector<std::string> checkIncludes(const ModuleGraph& graph,
                                       const std::vector<SourceFile>& files) {
    std::vector<std::string> problems;
    for (const SourceFile& file : files) {
        const ModuleEntry* owner = graph.ownerOf(file.path);
        if (!owner) {
            problems.push_back(file.path + " belongs to no module");
            continue;
        }
        const bool inTests = startsWith(file.path, "tests/");
        for (const std::string& included : file.includes) {
            const ModuleEntry* target = graph.ownerOf(included);
            const std::string what = file.path + " includes " + included + ": ";
            if (!target) {
                problems.push_back(what + "that file belongs to no module");
                continue;
            }
            // Test programs share their helpers across the test tree.
            if (inTests && startsWith(included, "tests/")) continue;
            if (!graph.standsOn(*owner, *target)) {
                problems.push_back(what + owner->name + " does not stand on " + target->name);
                continue;
            }
            if (!isInternal(included)) continue;
            // By now the owner is known to stand on the target, which is not enough for an
            // internal header. render_tests stands on bw_time through bw_render, but its folder
            // mirrors engine/render, so engine/time/internal/core.h is refused.
            if (owner != target && !ModuleGraph::tests(*owner, *target)) {
                problems.push_back(what + "an internal header of " + target->name);
            } else if (owner == target && isHeader(file.path) && !isInternal(file.path)) {
                // The module's own .cpp files and internal headers pass both branches; a public
                // header does not, as its includers would receive the internal one too.
                problems.push_back(what + "a public header shows an internal one of " +
                                   target->name);
            }
        }
        // Engine sources and internal headers may name these libraries; in game/ even a .cpp may
        // not, and files under tests/ and bench/ are not held to this rule.
        const bool publicEngineHeader =
            startsWith(file.path, "engine/") && isHeader(file.path) && !isInternal(file.path);
        if (publicEngineHeader || startsWith(file.path, "game/"))
            for (const std::string& included : file.systemIncludes)
                if (isHiddenLibrary(included))
                    problems.push_back(file.path + " includes <" + included +
                                       ">: a library kept inside the engine's internals");
    }
    return problems;
}

}  // namespace bw::test
