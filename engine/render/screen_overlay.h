#pragma once

#include "engine/render/ui_draw_list.h"

namespace bw {

// What draws over the world in screen space (the UI). An engine system that also implements this
// is found by the render system each frame; its list is drawn last, in order, alpha-blended.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    // Appends this frame's overlay to `out` (empty on entry, screenSize already set).
    virtual void collect(UiDrawList& out) = 0;
};

}  // namespace bw
