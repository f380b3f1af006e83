#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_ref.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"
#include "game/ui/map_layout.h"

namespace bw {

// The level-map strip on the menu and win panels: a tick per level of the current world, coloured
// by progress, with the boss mark.
class LevelMapStrip : public Component {
public:
    // The record of worlds, by name.
    std::string mapLayout = "mapLayout";
    Ref<Image> startPicture;
    Ref<Image> endPicture;
    Ref<SceneObject> tickRow;
    TemplateRef tickTemplate;
    TemplateRef bossMarkTemplate;
    // Tick colours, RGBA 0 to 1.
    glm::vec4 wonTickColour{55 / 255.0f, 204 / 255.0f, 85 / 255.0f, 1};
    glm::vec4 currentTickColour{246 / 255.0f, 218 / 255.0f, 47 / 255.0f, 1};
    glm::vec4 aheadTickColour{169 / 255.0f, 169 / 255.0f, 169 / 255.0f, 1};
    MapWorld levelWorld;
    // The current level's position in its world, from 0.
    int levelPosition = 0;
    std::vector<Ref<SceneObject>> ticks;
    // The current level's tick and the boss mark on the strip.
    Ref<Image> currentTick;
    Ref<SceneObject> bossMark;

    // Reads the world and the level's position from a scene name: "B3" is level 2 of world 'B',
    // "23" level 3 of world 16. A name that does not parse, or names a world the layout does not
    // have, keeps the world set in the scene.
    void readSceneName(std::string_view sceneName, const MapLayout& layout);
    // Whether the strip has its ticks and boss mark (laid out at start).
    bool isLaidOut() const { return bossMark && currentTick; }
    // Marks the won level on the strip, once however often the win panel opens. Does nothing on a
    // strip that was never laid out.
    void markLevelWon();

protected:
    void awake() override;
    void start() override;

private:
    void layOutStrip();
    bool carriesBossMark(int tick) const;
    bool levelIsBossStop(int position) const;
    Sequence tickDone();

    bool levelMarkedDone_ = false;
};

}  // namespace bw
