#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

class UiPulse;

// One slice star of the fight's row: fills with the pieces cut toward its goal.
class SliceStar : public Component {
public:
    Ref<Image> fillImage;
    // The glow shown while the star is full.
    Ref<SceneObject> glow;
    Ref<Text> goalText;
    Ref<UiPulse> pulse;
    float changeCooldown = 0.01f;

    // The goal of star `index` (0 to 2) is the pieces per star times index + 1.
    void setUpGoal(int index);
    // At most one change per 0.01 s unless forced; a star that fills pulses.
    void setFill(float fillPercentage, bool playAnim, bool force);

    float fill() const;

protected:
    void awake() override;
    void update() override;
};

}  // namespace bw
