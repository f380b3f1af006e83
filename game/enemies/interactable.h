#pragma once

#include "engine/scene/component.h"

namespace bw {

// The base of every object that reacts to being cut (traps, barrels, balloons, pickups). The slice
// attempt calls onSliced on the one on the cut object or above it.
class Interactable : public Component {
public:
    virtual void onSliced();
};

}  // namespace bw
