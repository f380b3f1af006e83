#include "engine/nav/nav_bake.h"

#include "engine/nav/nav_system.h"
#include "engine/platform/base/data_folder.h"
#include "engine/scene/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"

namespace bw {

NavBake bakeNavMeshes(Engine& engine, const std::filesystem::path& folder) {
    NavBake bake;
    NavSystem* nav = engine.system<NavSystem>();
    if (!nav) {
        bake.problems.push_back("the engine has no NavSystem");
        return bake;
    }
    DataFolder out(folder);
    if (!out.writable()) {
        bake.problems.push_back("cannot write navmeshes into " + folder.string());
        return bake;
    }
    // The folder written is the one a load would read: an old bake of the same geometry could
    // come from code that built it otherwise.
    nav->setBakedFolder(std::nullopt);
    const Content& content = engine.content();
    for (int index = 0; index < content.sceneCount(); ++index) {
        const std::string name = *content.sceneName(index);
        if (!std::filesystem::exists(content.scenePath(name))) continue;
        if (!engine.scenes().loadNow(index)) {
            bake.problems.push_back(name + ": does not load, so has no navmesh baked");
            continue;
        }
        if (nav->bakeInto(out)) ++bake.baked;
    }
    return bake;
}

}  // namespace bw
