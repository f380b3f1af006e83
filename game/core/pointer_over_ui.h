#pragma once

#include "engine/scene/math.h"

namespace bw {

// Whether a UI element is at the screen point (pixels, origin bottom left), leaving out those on
// the pass-through layer.
bool isUiAt(glm::vec2 screenPoint);
// The same at the pointer.
bool isPointerOverUi();

}  // namespace bw
