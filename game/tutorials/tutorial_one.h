#pragma once

#include "engine/scene/component.h"

namespace bw {

// The first level's guided tutorial.
class TutorialOne : public Component {
public:
    // Holds the game in slow motion until the guided cut is done.
    bool blockingWithTimeScale = false;
};

}  // namespace bw
