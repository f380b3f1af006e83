#pragma once

#include "engine/scene/component.h"

namespace bw {

// The boot scene: starts the publisher SDK and its banner, then loads the current level.
class GameBoot : public Component {
protected:
    void awake() override;
    void start() override;
};

}  // namespace bw
