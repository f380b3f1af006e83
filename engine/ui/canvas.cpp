/*
 * Works out how many pixels one canvas unit takes and which camera sees the canvas.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/type_builder.h"

namespace bw {

float Canvas::scaleFactor(const Screen& screen) const {
    if (mode == CanvasMode::WorldSpace) return 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // At least one pixel, so log2 stays finite and the scale stays above zero on an empty screen.
    const float width = std::max(screen.safeWidth(), 1.0f);
    const float height = std::max(screen.safeHeight(), 1.0f);
    if (scaling == CanvasScaling::Fit)
        return std::min(width / referenceResolution.x, height / referenceResolution.y);
    // Blending logarithms makes doubling and halving equal steps: at twice the reference width,
    // the reference height and a match of 0.5, the logs 1 and 0 blend to 0.5, a scale of about
    // 1.41.
    const float byWidth = std::log2(width / referenceResolution.x);
    const float byHeight = std::log2(height / referenceResolution.y);
    return std::exp2(glm::mix(byWidth, byHeight, glm::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

Camera* Canvas::camera() const {
    return worldCamera ? worldCamera.get() : Camera::main();
}

BW_REFLECT(Canvas) {
    BW_FIELD(mode);
    BW_FIELD(referenceResolution);
    BW_FIELD(scaling);
    BW_FIELD(matchWidthOrHeight);
    BW_FIELD(sortOrder);
    BW_FIELD(worldSize);
    BW_FIELD(faceCamera);
    BW_FIELD(worldCamera);
    BW_FIELD(keepOnScreen);
    BW_FIELD(screenMargin);
}

}  // namespace bw
