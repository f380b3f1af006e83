#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace bw {

class BossMenu;

// The level menu's boss button: locked until tickets are owned for the first time (remembered
// for good), marked while tickets are owned, and opening the boss menu when pressed.
class BossButton : public Component {
public:
    Ref<Button> button;
    Ref<SceneObject> lockedLook;
    Ref<SceneObject> exclamation;
    Ref<BossMenu> menu;

    static constexpr const char* kLockedHint = "REACH LEVEL 11";

    bool unlocked() const;
    // Opens the boss menu; while locked, says when the boss fights open instead.
    void onBossButtonClicked();
    void refresh();

protected:
    void start() override;
};

}  // namespace bw
