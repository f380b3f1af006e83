#pragma once

#include "engine/scene/component.h"

namespace bw {

// Slides its renderer's main texture sideways with game time (a conveyor, running water).
class ScrollingTexture : public Component {
public:
    float scrollSpeed = 0.5f;  // texture widths per second of game time

protected:
    void start() override;
    void update() override;

private:
    double startedAt_ = 0;  // seconds of game time
};

}  // namespace bw
