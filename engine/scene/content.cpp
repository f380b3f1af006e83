/*
 * Finds the game's data files by name and hands out parsed templates and records. The constructor
 * walks the folders once into name-to-path maps, then reads the build list, which is checked
 * against the scene map, and the layers and tags. Later lookups go through those maps; templates
 * and records are parsed on first request and kept in caches that the const methods fill. Problems
 * in the project files are collected and logged as construction ends, while template errors go
 * back to the caller and record errors go to the log.
 */
#include "engine/scene/content.h"

#include "engine/scene/json_file.h"

#include <nlohmann/json.hpp>

#include "engine/platform/base/log.h"
#include "engine/scene/field_codec.h"

namespace bw {

namespace fs = std::filesystem;

namespace {}  // namespace

Content::Content(fs::path root, fs::path overlay)
    : root_(std::move(root)), overlay_(std::move(overlay)) {
    // The indexes are built first because readBuildList() looks each listed scene up in scenes_.
    scenes_ = index("scenes");
    templates_ = index("templates");
    records_ = index("records");
    readBuildList();
    readProject();
    for (const auto& p : problems_) Log::error(p.text());
}

Content::~Content() = default;

// The overlay is walked second, so its path replaces the root's for a name found in both.
Content::FileIndex Content::index(const std::string& folder) const {
    FileIndex out;
    indexInto(out, root_ / folder);
    if (!overlay_.empty()) indexInto(out, overlay_ / folder);
    return out;
}

// The key is the file name without folder or extension, so a/x.json and b/x.json both become "x"
// and the one walked later wins. A folder that does not exist adds nothing and is no error.
void Content::indexInto(FileIndex& out, const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.insert_or_assign(entry.path().stem().string(), entry.path());
}

void Content::readBuildList() {
    std::error_code ec;
    const fs::path overlayList = overlay_ / "scenes" / "list.json";
    const fs::path listPath = !overlay_.empty() && fs::exists(overlayList, ec)
                                  ? overlayList
                                  : root_ / "scenes" / "list.json";
    const std::string file = listPath.string();
    std::string error;
    auto list = readJsonFile(listPath, error);
    if (!list) return problems_.push_back({file, "/", error});
    // The object test has to come first: indexing a JSON list or number by key throws. A missing
    // key yields null, which then fails the array test.
    if (!list->is_object() || !(*list)["scenes"].is_array())
        return problems_.push_back({file, "/scenes", "expected a list of scene names"});
    const auto& scenes = (*list)["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string()) {
            problems_.push_back({file, "/scenes/" + std::to_string(i), "expected a scene name"});
            continue;
        }
        const std::string name = scenes[i].get<std::string>();
        if (!scenes_.count(name))
            problems_.push_back(
                {file, "/scenes/" + std::to_string(i), "no scene file \"" + name + ".json\""});
        // A name without a file is reported but still takes its place, so the build indexes of the
        // scenes after it do not shift.
        sceneNames_.push_back(name);
    }
}

void Content::readProject() {
    // Set before the file is read, so layer 0 has a name even when layers.json cannot be read; an
    // entry "0" in the file replaces it.
    layerNames_[0] = "Default";
    const fs::path path = root_ / "project" / "layers.json";
    std::string error;
    auto project = readJsonFile(path, error);
    if (!project) return problems_.push_back({path.string(), "/", error});
    if (project->contains("layers") && (*project)["layers"].is_object()) {
        for (const auto& [key, value] : (*project)["layers"].items()) {
            // std::stoi throws on a key that does not start with a number; layer then stays -1 and
            // the range check below reports it.
            int layer = -1;
            try {
                layer = std::stoi(key);
            } catch (...) {
            }
            if (layer < 0 || layer > 31 || !value.is_string()) {
                problems_.push_back(
                    {path.string(), "/layers/" + key, "expected a layer number 0-31 and its name"});
                continue;
            }
            layerNames_[size_t(layer)] = value.get<std::string>();
        }
    }
    if (project->contains("tags") && (*project)["tags"].is_array())
        for (const auto& t : (*project)["tags"])
            if (t.is_string()) tags_.push_back(t.get<std::string>());
}

// A scene listed twice answers to its first index.
std::optional<int> Content::sceneIndex(std::string_view name) const {
    for (size_t i = 0; i < sceneNames_.size(); ++i)
        if (sceneNames_[i] == name) return int(i);
    return std::nullopt;
}

const std::string* Content::sceneName(int index) const {
    return index >= 0 && index < int(sceneNames_.size()) ? &sceneNames_[size_t(index)] : nullptr;
}

// An unknown name still gives a path: the place directly under the root's scenes folder, whether
// or not a file is there.
fs::path Content::scenePath(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? root_ / "scenes" / (std::string(name) + ".json") : it->second;
}

// The pointer stays good for the life of this Content, since cache entries are neither replaced
// nor erased. Failures are not cached, so a broken file is read again at the next request.
const Json* Content::templateJson(std::string_view name, std::string* error) const {
    if (auto it = templateCache_.find(name); it != templateCache_.end()) return it->second.get();
    auto file = templates_.find(name);
    if (file == templates_.end()) {
        if (error) *error = "unknown template \"" + std::string(name) + "\"";
        return nullptr;
    }
    std::string why;
    auto json = readJsonFile(file->second, why);
    if (!json) {
        if (error) *error = file->second.string() + ": " + why;
        return nullptr;
    }
    return templateCache_.emplace(std::string(name), std::make_unique<const Json>(std::move(*json)))
        .first->second.get();
}

bool Content::hasTemplate(std::string_view name) const {
    return templates_.count(name) > 0;
}

std::string Content::templateFile(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? std::string(name) : it->second.string();
}

bool Content::hasRecord(std::string_view name) const {
    return records_.count(name) > 0;
}

// The cache key includes the type, so one file read as two types gives two separate objects.
// `make` supplies an empty value whose type is known only to record<T>(), and the registered
// fields fill it. Only a read without failure is cached; after a failed one the next request reads
// and logs again.
std::shared_ptr<void> Content::recordOf(std::type_index type, std::string_view name,
                                        std::shared_ptr<void> (*make)()) const {
    const auto key = std::make_pair(type, std::string(name));
    if (auto it = recordCache_.find(key); it != recordCache_.end()) return it->second;
    auto file = records_.find(name);
    if (file == records_.end()) {
        Log::error("Missing record \"" + std::string(name) + "\" under " +
                   (root_ / "records").string());
        return nullptr;
    }
    std::string error;
    auto json = readJsonFile(file->second, error);
    if (!json) {
        Log::error(file->second.string() + ": " + error);
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry::instance().find(type);
    LoadContext ctx(this, file->second.string());
    if (!info) {
        ctx.fail(std::string("no fields are registered for type ") + type.name());
    } else {
        auto value = make();
        codec::readStruct(value.get(), *info, *json, ctx);
        if (!ctx.failed()) return recordCache_[key] = value;
    }
    // Reached both for an unregistered type and for fields that failed, as both leave their errors
    // in the context.
    for (const auto& e : ctx.errors()) Log::error(e.text());
    return nullptr;
}

int Content::layerFromName(std::string_view name) const {
    // Unnamed layers are passed over, so an empty name gives -1 and not the first free slot.
    for (size_t i = 0; i < layerNames_.size(); ++i)
        if (!layerNames_[i].empty() && layerNames_[i] == name) return int(i);
    return -1;
}

// Returns a reference, so the answer for a number out of range must be a string that outlives the
// call.
const std::string& Content::layerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? layerNames_[size_t(layer)] : none;
}

bool Content::isTag(std::string_view tag) const {
    for (const auto& t : tags_)
        if (t == tag) return true;
    return false;
}

}  // namespace bw
