#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace bw {

class BackgroundMusic;

// The menu panel before the first touch: the sound and vibration switches and the rocket count.
class MenuUi : public Component {
public:
    Ref<SceneObject> soundCross;
    Ref<SceneObject> vibrationCross;
    Ref<Text> rocketCountText;
    Ref<SceneObject> newSwordNotice;
    Ref<BackgroundMusic> music;
    Ref<Text> levelText;

    void onSoundToggled();
    void onVibrationToggled();
    void hideNewSwordNotice();

protected:
    void awake() override;
    void start() override;

private:
    void refreshCrosses();
};

}  // namespace bw
