#include "game/core/level_loader.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace bw {

void LevelLoader::awake() {
    if (instance && instance.get() != this) {
        object().world().remove(&object());
        return;
    }
    instance = this;
    if (Transform* first = transform().child(0)) loadingScreen = &first->object();
}

void LevelLoader::loadScene(std::string levelName) {
    // A refused load is logged by the scene manager, and the current scene stays.
    (void)engine().scenes().requestLoad(levelName);
}

BW_REFLECT(LevelLoader) {
    BW_OPERATION(loadScene);
}

}  // namespace bw
