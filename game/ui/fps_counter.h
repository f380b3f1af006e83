#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace bw {

// Frames per second, smoothed, refreshed every fifth frame.
class FpsCounter : public Component {
public:
    Ref<Text> fpsText;
    float deltaTime = 0;

protected:
    void start() override;
    void lateUpdate() override;

private:
    int frames_ = 0;
};

}  // namespace bw
