#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

// One world of the level-map strip.
struct SingleMap {
    char prefix = 'A';
    int tickAmmount = 0;  // levels in the world
};

// The level-map strip on the menu and win panels.
class MapMenu : public Component {
public:
    SingleMap myMap;
    // The current level's position in its world, from 0.
    int myIndexInLevelSettings = 0;
    // The current level's tick and the boss mark on the strip.
    Ref<Image> yellowProgressImg;
    Ref<SceneObject> petWarning;
    glm::vec4 greenTick{55 / 255.0f, 204 / 255.0f, 85 / 255.0f, 1};

    // Marks the won level on the strip. Throws when the strip was never laid out.
    void LevelDoneSeq();

private:
    Sequence tickDone();
};

}  // namespace bw
