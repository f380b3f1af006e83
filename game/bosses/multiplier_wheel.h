#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/sequence.h"
#include "engine/ui/text.h"

namespace bw {

// The wheel over the fallen boss: an arrow swings between about -33 and +33 degrees until the
// player stops it; where it stops multiplies the boss's death reward (1.5, 2 or 3).
class MultiplierWheel : public Component {
public:
    static constexpr float kSwingEdge = 33;  // degrees

    Ref<SceneObject> arrow;
    Ref<Text> rewardText;
    float speed = 150;  // degrees per second [> 0]

    // The multiplier for an arrow at `degrees` (0 to 360) about z.
    static float multiplierAt(float degrees);

    // Once: the arrow stops, and the death reward times its multiplier is paid.
    void onStopClicked();
    bool stopped() const { return stopped_; }
    float multiplier() const { return multiplier_; }

protected:
    void start() override;

private:
    Sequence swing();
    Sequence hideStopControl();
    float arrowAngle() const;
    void turnArrow(float degrees);

    bool stopped_ = false;
    float multiplier_ = 1;
};

}  // namespace bw
