#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace bw {

// The menu panel before the first touch: the sound and vibration switches (the settings panel
// has them too) and the rocket count.
class MenuUi : public Component {
public:
    Ref<SceneObject> soundCross;
    Ref<SceneObject> vibrationCross;
    Ref<Text> rocketCountText;
    Ref<SceneObject> newSwordNotice;
    Ref<Text> levelText;

    void onSoundToggled();
    void onVibrationToggled();
    void hideNewSwordNotice();
    // The crosses over switched-off switches, from the saved preferences.
    void showSwitches();

protected:
    void start() override;
};

}  // namespace bw
