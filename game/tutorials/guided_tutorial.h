#pragma once

#include "engine/scene/component.h"

namespace bw {

// The first level's guided tutorial. While one is in the scene, armour gets the tutorial's fixed
// points and the ninja waits and lands as the tutorial needs.
class GuidedTutorial : public Component {};

}  // namespace bw
