#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/character_description.h"

namespace bw {

struct SkinnedMesh;

// The animation data of a content folder, read on first use and kept:
//   animations/<folder>/<name>.json    clips, named "<folder>/<name>"
//   animations/controllers/<name>.json state machines
//   characters/<name>.json             skeletons and bodies
// A missing or broken file is logged once (file and JSON path) and reads as null from then on.
class AnimationLibrary {
public:
    explicit AnimationLibrary(std::filesystem::path contentRoot);
    // The library of the current engine's content folder, shared by every engine on that folder.
    static AnimationLibrary& current();
    static AnimationLibrary& of(const std::filesystem::path& contentRoot);

    [[nodiscard]] ClipPtr clip(std::string_view name);
    [[nodiscard]] ControllerPtr controller(std::string_view name);
    [[nodiscard]] CharacterDescriptionPtr character(std::string_view name);
    // The body part meshes of a character, made once and shared by all its instances.
    const std::vector<std::shared_ptr<const SkinnedMesh>>* characterMeshes(std::string_view name);

    std::vector<std::string> clipNames() const;
    std::vector<std::string> controllerNames() const;
    std::vector<std::string> characterNames() const;

private:
    template <class T>
    struct Cache {
        std::map<std::string, std::filesystem::path, std::less<>> files;
        std::map<std::string, std::shared_ptr<const T>, std::less<>> loaded;  // null when broken
    };
    template <class T, class Read>
    std::shared_ptr<const T> load(Cache<T>& cache, std::string_view name, const char* kind,
                                  Read read);

    std::filesystem::path root_;
    Cache<AnimationClip> clips_;
    Cache<AnimatorController> controllers_;
    Cache<CharacterDescription> characters_;
    std::map<std::string, std::vector<std::shared_ptr<const SkinnedMesh>>, std::less<>> meshes_;
};

}  // namespace bw
