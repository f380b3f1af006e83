/*
 * Turns names into parsed animation data. The constructor scans the content folder once into
 * name-to-path indexes, and a file is parsed only when its name is first asked for. Clips,
 * controllers and characters all go through load(), which answers from a cache or else reads and
 * converts the file and stores the outcome, null included. Controllers fetch their clips through
 * the same library, and body meshes are built from a loaded character and kept in a map of their
 * own.
 */
#include "engine/anim/internal/animation_library.h"

#include <nlohmann/json.hpp>

#include "engine/anim/internal/animation_readers.h"
#include "engine/anim/internal/body_meshes.h"
#include "engine/anim/internal/log_text.h"
#include "engine/platform/base/file_io.h"
#include "engine/platform/base/log.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/json_file.h"

namespace bw {

using animlog::inQuotes;

namespace fs = std::filesystem;

namespace {

// Files by their path below `dir` without extension, folders split by '/'.
void indexFolder(const fs::path& dir, std::map<std::string, fs::path, std::less<>>& out,
                 const fs::path& skip = {}) {
    // Errors land in `ec`: a folder that does not exist leaves the index empty, and a failed step
    // of the walk ends the scan with the entries found so far.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // The comparison is between paths as written, so `skip` has to be built from the same
        // `dir`. Cancelling the recursion keeps everything below it out as well.
        if (!skip.empty() && it->path() == skip) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path name = fs::relative(it->path(), dir, ec);
        // Only the last extension goes: hero/run.json is indexed as "hero/run", and run.v2.json
        // would be "run.v2".
        name.replace_extension();
        out.emplace(name.generic_string(), it->path());
    }
}

// Names come out in the map's sorted order and include files that have not been parsed yet, or
// that fail to parse.
std::vector<std::string> namesOf(const std::map<std::string, fs::path, std::less<>>& files) {
    std::vector<std::string> names;
    for (const auto& [name, path] : files) names.push_back(name);
    return names;
}

}  // namespace

AnimationLibrary::AnimationLibrary(fs::path contentRoot) : root_(std::move(contentRoot)) {
    const fs::path animations = root_ / "animations";
    // Controllers sit below the clips' folder; without the skip each would also be listed as a
    // clip called "controllers/<name>".
    indexFolder(animations, clips_.files, animations / "controllers");
    indexFolder(animations / "controllers", controllers_.files);
    indexFolder(root_ / "characters", characters_.files);
}

AnimationLibrary& AnimationLibrary::current() {
    return of(engine().content().root());
}

AnimationLibrary& AnimationLibrary::of(const fs::path& contentRoot) {
    static std::map<std::string, std::unique_ptr<AnimationLibrary>> libraries;
    // Normalising works on the text alone: "content/./a" and "content/a" share one library, while
    // a relative and an absolute path to the same folder get one each.
    const std::string key = contentRoot.lexically_normal().generic_string();
    auto& library = libraries[key];
    if (!library) library = std::make_unique<AnimationLibrary>(contentRoot);
    return *library;
}

template <class T, class Read>
std::shared_ptr<const T> AnimationLibrary::load(Cache<T>& cache, std::string_view name,
                                                const char* kind, Read read) {
    // A stored null is a hit too, which is what keeps a failed name from being read and logged
    // again.
    if (auto it = cache.loaded.find(name); it != cache.loaded.end()) return it->second;
    std::shared_ptr<const T> result;
    auto file = cache.files.find(name);
    if (file == cache.files.end()) {
        Log::error(std::string("No ") + kind + " " + inQuotes(name) + " in " + root_.string());
    } else {
        std::string text, failure;
        LoadContext ctx(nullptr, file->second.string());
        if (readWholeFile(file->second, text, failure) != FileRead::Done) {
            ctx.fail(failure.empty() ? "cannot be read" : failure);
        } else if (std::string why; const auto json = parseJsonText(text, why)) {
            // `why` is declared in the condition so that the else branch can still report it. The
            // value is kept only if the reader recorded no error, since a reader returns a partly
            // filled object after a failure.
            T value = read(*json, std::string(name), ctx);
            if (!ctx.failed()) result = std::make_shared<const T>(std::move(value));
        } else {
            ctx.fail(why);
        }
        for (const LoadError& error : ctx.errors()) Log::error(error.text());
    }
    cache.loaded.emplace(std::string(name), result);
    return result;
}

ClipPtr AnimationLibrary::clip(std::string_view name) {
    return load(clips_, name, "animation clip", readClip);
}

ControllerPtr AnimationLibrary::controller(std::string_view name) {
    return load(controllers_, name, "animator controller",
                [this](const Json& json, std::string controllerName, LoadContext& ctx) {
                    // Clips named by the controller are loaded while it is being read. They go
                    // into the clip cache, so a later clip() call returns the same object.
                    return readController(
                        json, std::move(controllerName),
                        [this](const std::string& clipName) { return clip(clipName); }, ctx);
                });
}

CharacterDescriptionPtr AnimationLibrary::character(std::string_view name) {
    return load(characters_, name, "character", readCharacter);
}

const std::vector<std::shared_ptr<const SkinnedMesh>>* AnimationLibrary::characterMeshes(
    std::string_view name) {
    // The returned pointer stays valid as other characters are added, because map nodes do not
    // move. A character without parts yields an empty list, not null.
    if (auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
    CharacterDescriptionPtr description = character(name);
    if (!description) return nullptr;
    return &meshes_.emplace(std::string(name), buildBodyMeshes(*description)).first->second;
}

std::vector<std::string> AnimationLibrary::clipNames() const {
    return namesOf(clips_.files);
}
std::vector<std::string> AnimationLibrary::controllerNames() const {
    return namesOf(controllers_.files);
}
std::vector<std::string> AnimationLibrary::characterNames() const {
    return namesOf(characters_.files);
}

}  // namespace bw
