#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bw {

class UiPulse;

// How a star's fill changes.
struct StarFill {
    // Ignores the 0.01 s wait between changes (a new fight empties the row at once).
    bool force = false;
};

// One slice star of the fight's row: fills with the pieces cut toward its goal.
class SliceStar : public Component {
public:
    Ref<Image> fillImage;
    // The glow shown while the star is full.
    Ref<SceneObject> glow;
    Ref<Text> goalText;
    Ref<UiPulse> pulse;
    float changeCooldown = 0.01f;  // game seconds until the fill may change again

    // The goal of star `index` (0 to 2) is the pieces per star times index + 1.
    void setUpGoal(int index);
    // The share filled, 0 to 1. At most one change per 0.01 s unless forced; a star that fills
    // pulses.
    void setFill(float share, StarFill options = {});

    float fill() const;

protected:
    void awake() override;
    void update() override;
};

}  // namespace bw
