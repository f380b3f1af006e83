#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace bw {

class Shine;

// A menu button into a meta game: it loads its scene by name, stays locked with a hint until the
// player passes its level, and is not there at all while the scene is not in the build.
class MenuDoor : public Component {
public:
    std::string sceneName;
    int openAboveLevel = 0;  // "LVLdisplay" must pass it [>= 0]
    std::string lockedHint;  // shown when the locked door is pressed
    bool opensMeta = false;  // pressing it marks the meta games as opened, which keeps it open
    Ref<SceneObject> lockedLook;
    Ref<SceneObject> rocketMark;  // shown while rockets wait to be fired
    Ref<Shine> shine;

    bool unlocked() const;
    bool sceneInBuild() const;
    void refresh();
    void onClicked();

protected:
    void start() override;
};

}  // namespace bw
