#pragma once

#include "engine/scene/component.h"

namespace bw {

// The first level's guided tutorial.
class GuidedTutorial : public Component {
public:
    // Holds the game in slow motion until the guided cut is done.
    bool holdingSlowMotion = false;
};

}  // namespace bw
