#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/json.h"
#include "engine/scene/load_context.h"
#include "engine/scene/type_registry.h"

namespace bw {

// The game's data folder (content/): the build list of scenes, templates, records, layer names and
// tags. Files are found by name anywhere under their folder and read once.
// An overlay folder (tests use one) adds scenes, templates and records and replaces those of the
// same name; its scenes/list.json, when present, replaces the build list. Layers, tags and the
// other asset folders always come from the root.
class Content {
public:
    explicit Content(std::filesystem::path root, std::filesystem::path overlay = {});
    ~Content();

    const std::filesystem::path& root() const { return root_; }
    // Problems met while reading the project files (build list, layers, tags).
    const std::vector<LoadError>& problems() const { return problems_; }

    // Build list (scenes/list.json): index 0 is the boot scene.
    int sceneCount() const { return int(sceneNames_.size()); }
    [[nodiscard]] std::optional<int> sceneIndex(std::string_view name) const;
    const std::string* sceneName(int index) const;
    std::filesystem::path scenePath(std::string_view name) const;

    // Templates (templates/**/<name>.json): null, with the reason in `error`, when missing or
    // broken.
    const Json* templateJson(std::string_view name, std::string* error = nullptr) const;
    bool hasTemplate(std::string_view name) const;
    std::string templateFile(std::string_view name) const;

    // Records (records/**/<name>.json) read into a registered struct, shared by every scene.
    template <class T>
    std::shared_ptr<const T> record(std::string_view name) const {
        auto raw = recordOf(typeid(T), name,
                            [] { return std::static_pointer_cast<void>(std::make_shared<T>()); });
        return std::static_pointer_cast<const T>(raw);
    }
    bool hasRecord(std::string_view name) const;

    // Layers 0-31 by name (project/layers.json) and the declared tags.
    int layerFromName(std::string_view name) const;  // -1 when unknown
    const std::string& layerName(int layer) const;
    bool isTag(std::string_view tag) const;

private:
    std::shared_ptr<void> recordOf(std::type_index type, std::string_view name,
                                   std::shared_ptr<void> (*make)()) const;
    void readBuildList();
    void readProject();
    using FileIndex = std::map<std::string, std::filesystem::path, std::less<>>;
    FileIndex index(const std::string& folder) const;
    static void indexInto(FileIndex& out, const std::filesystem::path& dir);

    std::filesystem::path root_, overlay_;
    std::vector<std::string> sceneNames_;
    FileIndex scenes_, templates_, records_;
    // By pointer, so that this header needs only the declaration of Json.
    mutable std::map<std::string, std::unique_ptr<const Json>, std::less<>> templateCache_;
    mutable std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> recordCache_;
    std::array<std::string, 32> layerNames_;
    std::vector<std::string> tags_;
    std::vector<LoadError> problems_;
};

}  // namespace bw
