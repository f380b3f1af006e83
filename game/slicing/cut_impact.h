#pragma once

#include "engine/slice/plane.h"
#include "engine/slice/sliceable.h"

namespace bw {

// What makes a cut land: a few frames of near-frozen time, a screen flash, and halves pushed
// apart along the cut so they part visibly even in slow motion.
class CutImpact {
public:
    static constexpr float kHitStopSeconds = 0.05f;  // real seconds [> 0]
    static constexpr float kHitStopFactor = 0.1f;    // share of the time scale kept [0, 1]
    // How fast the halves part as seen on screen, whatever the time scale.
    static constexpr float kPartingSpeed = 1.2f;     // metres per real second [>= 0]
    static constexpr float kPartingSeconds = 0.35f;  // real seconds [> 0]

    // Called once for every cut that split a body in two.
    static void land(const SliceHalves& halves, const Plane& plane);
};

}  // namespace bw
