#pragma once

#include "engine/scene/engine.h"

namespace bw {

// Once the camera rig has placed the main camera for the frame, clears its view of the fight
// (fades the props in the way).
class ViewClearing : public EngineSystem {
public:
    void afterUpdates(float unscaledDelta) override;
};

}  // namespace bw
