#pragma once

#include "engine/scene/component.h"

namespace bw {

// The swipe hint over the current group's nearest enemy in the first levels.
class SwipeHint : public Component {
public:
    // Removes the hint; the first warp attack has begun.
    void dismiss();
};

}  // namespace bw
