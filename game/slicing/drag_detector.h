#pragma once

#include "engine/scene/component.h"

namespace bw {

// The slice resolver. Removed when the level ends, so strokes stop cutting.
class DragDetector : public Component {};

}  // namespace bw
