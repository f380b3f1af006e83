#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

class MainAudioSource;

// The menu panel before the first touch: the sound and vibration switches and the rocket count.
class MenuUi : public Component {
public:
    Ref<SceneObject> soundCross;
    Ref<SceneObject> vibrationCross;
    Ref<Text> gemsTxt;
    Ref<Text> descriptionTxt;
    Ref<SceneObject> fullPostObj;
    Ref<Image> newWeaponPostImg;
    Ref<SceneObject> imgToMovePostObj;
    Ref<SceneObject> metaBtnPos;
    Ref<MainAudioSource> mas;
    Ref<Text> myLvlDisplay;

    void ChangeSoundStatus();
    void ChangeVibrationtatus();
    void DisableNewPostWarn();

protected:
    void awake() override;
    void start() override;

private:
    void refreshCrosses();
};

}  // namespace bw
