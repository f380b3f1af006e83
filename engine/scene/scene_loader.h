#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/json.h"
#include "engine/scene/load_context.h"
#include "engine/scene/math.h"

namespace bw {

class World;
class Content;
class SceneObject;
class Transform;

struct [[nodiscard]] LoadResult {
    bool ok = false;
    std::vector<LoadError> errors;
    std::vector<SceneObject*> roots;
    std::string errorText() const;
};

// Builds scene objects from scene and template JSON. A load either builds everything or, on the
// first problem found, nothing: the errors name the file and the JSON path.
class SceneLoader {
public:
    SceneLoader(World& world, const Content& content) : world_(world), content_(content) {}

    LoadResult loadSceneFile(const std::filesystem::path& file);
    LoadResult loadScene(const Json& scene, const std::string& file);
    // Everything a load checks, without keeping what it built or running a hook.
    LoadResult checkSceneFile(const std::filesystem::path& file);
    // A template copied into the world; its hooks run before this returns.
    LoadResult instantiate(const std::string& templateName, const glm::vec3& position,
                           const glm::quat& rotation, Transform* parent = nullptr);

private:
    LoadResult build(const Json& scene, const std::string& file, bool keep);
    [[nodiscard]] static std::optional<Json> parseFile(const std::filesystem::path& file,
                                                       LoadResult& result);
    SceneObject* buildObject(const Json& j, Transform* parent, LoadContext& ctx);
    SceneObject* buildTemplateInstance(const Json& j, Transform* parent, LoadContext& ctx);
    void readObjectProperties(SceneObject& o, const Json& j, LoadContext& ctx);
    void readComponents(SceneObject& o, const Json& list, LoadContext& ctx);
    void applyOverrides(SceneObject& root, const Json& overrides, LoadContext& ctx);
    void readTransform(SceneObject& o, const Json& j, LoadContext& ctx);

    World& world_;
    const Content& content_;
    int templateDepth_ = 0;
    int objectDepth_ = 0;
};

}  // namespace bw
