#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

// Loads scenes by name for the dojo. The first one stays; a later one removes its own object.
class LevelLoader : public Component {
public:
    static inline Ref<LevelLoader> instance;

    Ref<SceneObject> loadingScreen;

    void loadScene(std::string levelName);

protected:
    void awake() override;
};

}  // namespace bw
