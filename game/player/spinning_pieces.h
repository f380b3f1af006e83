#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace bw {

class AttackController;

// On the lightning sword: while the ninja slices, the cut pieces of its group whirl faster and
// faster about their up axes, up to a top spin that keeps them on screen and their poses finite.
class SpinningPieces : public Component {
public:
    // The spin limit is raised to this first, then grows by kSpinGrowth each physics step.
    static constexpr float kStartSpinLimit = 15;  // radians per second [> 0]
    static constexpr float kSpinGrowth = 1.018f;  // per physics step [>= 1]
    static constexpr float kTopSpinLimit = 120;   // radians per second [>= kStartSpinLimit]
    static constexpr float kSpinTorque = 1000;    // newton metres

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    Ref<AttackController> attackController_;
};

}  // namespace bw
