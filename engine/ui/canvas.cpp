/*
 * Works out a canvas's scale on a screen and picks the camera it is seen through.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/type_builder.h"

namespace bw {

float Canvas::scaleFactor(const Screen& screen) const {
    if (mode == CanvasMode::WorldSpace) return 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending logarithms lets opposite ratios cancel out: twice the reference width and half its
    // height, matched at 0.5, give 1 and -1, so 0 and a scale of 1. A plain average would give
    // 1.25.
    const float byWidth = std::log2(float(screen.width) / referenceResolution.x);
    const float byHeight = std::log2(float(screen.height) / referenceResolution.y);
    return std::exp2(glm::mix(byWidth, byHeight, glm::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

// Can be null, which CanvasView::of checks for.
Camera* Canvas::camera() const {
    return worldCamera ? worldCamera.get() : Camera::main();
}

BW_REFLECT(Canvas) {
    type.field("mode", &Canvas::mode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder)
        .field("worldSize", &Canvas::worldSize)
        .field("faceCamera", &Canvas::faceCamera)
        .field("worldCamera", &Canvas::worldCamera);
}

}  // namespace bw
