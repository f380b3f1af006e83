#pragma once

#include "engine/scene/component.h"
#include "engine/time/sequence.h"

namespace bw {

// The equipped sword and its showcase in the menu.
class NewestWeaponManager : public Component {
public:
    // The showcase wait now running, if any.
    SequenceHandle tierUpCo;

    // Ends the showcase wait (the level has started).
    void CutBackToNormCam();
};

}  // namespace bw
