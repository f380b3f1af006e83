#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

class UiPulse;

// One slice star of the fight's row: fills with the pieces cut toward its goal.
class IndivisualSTar : public Component {
public:
    Ref<Image> fillImg;
    // The glow shown while the star is full.
    Ref<SceneObject> myOutlne;
    Ref<Text> starsGoalTxt;
    Ref<UiPulse> anim;
    float updateStarTimer = 0.01f;

    // The goal of star `index` (0 to 2) is the pieces per star times index + 1.
    void InitalSetup(int index);
    // At most one change per 0.01 s unless forced; a star that fills pulses.
    void Change(float fillPercentage, bool playAnim, bool force);

    float fill() const;

protected:
    void awake() override;
    void update() override;
};

}  // namespace bw
